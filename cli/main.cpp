#include <iostream>
#include <new>
#include <variant>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/Platform.h"
#include "cli/StandardOutput.h"
#include "report/InterruptCleanup.h"

namespace {

int Run(int argc, char** argv, std::ostream& out) {
    try {
        const auto parsed = rokal::ParseCommandLine(
            rokal::Utf8Arguments(argc, argv), rokal::LocaleDecimalSeparator(), out, std::cerr);
        if (const int* status = std::get_if<int>(&parsed)) {
            return *status;
        }
        const rokal::CliRequest& request = std::get<rokal::CliRequest>(parsed);
        return request.command == rokal::CliRequest::Command::Pile
                   ? rokal::RunPile(request, out, std::cerr)
                   : rokal::RunSchedule(request, out, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "rokal-cli: 内存不足，未能完成（未写完的文件没有写入，已有的文件保持原样）\n";
        return rokal::kExitUnusable;
    } catch (const std::exception& error) {
        std::cerr << "rokal-cli: " << error.what() << '\n';
        return rokal::kExitUnusable;
    }
}

}  // namespace

// rokal-cli: one pile or a whole pile schedule from the command line.
int main(int argc, char** argv) {
    rokal::RemoveTemporariesOnInterrupt();
    rokal::PrepareConsole();
    rokal::StandardOutputBuffer buffer;
    std::ostream out(&buffer);
    const int status = Run(argc, argv, out);
    return rokal::FinishStandardOutput(buffer, status, std::cerr);
}
