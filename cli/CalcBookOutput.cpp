#include "cli/CalcBookOutput.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

#include "cli/Platform.h"
#include "cli/ScheduleRun.h"
#include "report/CodePage.h"
#include "report/DiskSync.h"
#include "report/ReportFile.h"
#include "report/VersionRecord.h"

namespace rokal {

namespace {

const char kGroup[] = "计算书（排版的PDF与Word文档）";
const char kProjectGroup[] = "计算书的工程信息";
constexpr std::uintmax_t kMaxProjectFile = 1 << 20;

struct DetailName {
    const char* name;
    book::Detail detail;
};

const DetailName kDetailNames[] = {{"all", book::Detail::All},
                                   {"全部", book::Detail::All},
                                   {"typical", book::Detail::Typical},
                                   {"典型", book::Detail::Typical}};

CLI::Validator Refused(const char* why) {
    return CLI::Validator([why](std::string&) { return std::string(why); }, "");
}

book::ProjectInfo ReadProjectFile(const std::string& name) {
    const std::filesystem::path path = PathFromUtf8(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw CLI::ValidationError("--project-info：" + name + " 不是可读的文件");
    }
    if (std::filesystem::file_size(path, error) > kMaxProjectFile) {
        throw CLI::ValidationError("--project-info：" + name + " 超过 1 MB");
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        throw CLI::ValidationError("--project-info：无法读取 " + name);
    }
    if (!IsValidUtf8(bytes)) {
        throw CLI::ValidationError("--project-info：" + name + " 不是 UTF-8 文本");
    }
    book::ProjectInfo info;
    try {
        book::ReadProjectInfoJson(bytes, info);
    } catch (const book::ProjectInfoError& failure) {
        throw CLI::ValidationError("--project-info：" + name + "：" + failure.what());
    }
    return info;
}

}  // namespace

void CalcBookOutput::AddOptions(CLI::App& command) {
    CLI::Option* pdf =
        command
            .add_option("--book-pdf", pdf_, "排版的计算书写成PDF（A4，含工程信息、汇总与单桩计算）")
            ->type_name("FILE")
            ->group(kGroup);
    if (!TypesetPdfAvailable()) {
        pdf->check(Refused("此版本的 rokal-cli 不能写排版的PDF（构建时没有 Qt）"));
    }
    CLI::Option* docx = command.add_option("--docx", docx_, "计算书写成 Word 文档（.docx）")
                            ->type_name("FILE")
                            ->group(kGroup);
    if (!DocxAvailable()) {
        docx->check(Refused("此版本的 rokal-cli 不能写 Word 文档"));
    }
    command
        .add_option_function<std::string>(
            "--detail",
            [this](const std::string& text) {
                for (const DetailName& name : kDetailNames) {
                    if (text == name.name) {
                        detail_ = name.detail;
                        return;
                    }
                }
                throw CLI::ValidationError(
                    "--detail 应为 all（每根桩，默认）或 typical（每种输入一根）");
            },
            "单桩计算：all 每根桩（默认），typical 每种输入组合一根典型桩")
        ->type_name("all|typical")
        ->group(kGroup);
    command.add_flag("--pile-per-page", pilePerPage_, "每根桩的计算另起一页")->group(kGroup);
    command
        .add_option_function<std::string>(
            "--project-info",
            [this](const std::string& name) { fromFile_ = ReadProjectFile(name); },
            "工程信息的JSON文件，键为下列选项名（不带--）或中文名称，如 {\"project-name\": \"…\"}")
        ->type_name("FILE.json")
        ->group(kProjectGroup);
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        const auto index = static_cast<std::size_t>(entry.field);
        command
            .add_option_function<std::string>(
                std::string("--") + entry.key,
                [this, index, field = entry.field, key = entry.key](const std::string& text) {
                    if (!IsValidUtf8(text)) {
                        throw CLI::ValidationError(std::string("--") + key +
                                                   " 不是有效的 UTF-8 文字");
                    }
                    book::ProjectInfo check;
                    try {
                        check.Set(field, Utf8ToUtf16(text));
                    } catch (const book::ProjectInfoError& failure) {
                        throw CLI::ValidationError(failure.what());
                    }
                    fields_[index] = Utf8ToUtf16(text);
                },
                Utf16ToUtf8(entry.label))
            ->type_name("TEXT")
            ->group(kProjectGroup);
    }
}

std::vector<OutputFile> CalcBookOutput::Files() const {
    std::vector<OutputFile> files;
    if (!pdf_.empty()) {
        files.push_back({"--book-pdf", pdf_});
    }
    if (!docx_.empty()) {
        files.push_back({"--docx", docx_});
    }
    return files;
}

book::ProjectInfo CalcBookOutput::Project(const ScheduleRun& run) const {
    book::ProjectInfo info = fromFile_ ? *fromFile_ : run.projectInfo.value_or(book::ProjectInfo());
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        const auto& value = fields_[static_cast<std::size_t>(entry.field)];
        if (value) {
            info.Set(entry.field, *value);
        }
    }
    return info;
}

book::BookOptions CalcBookOutput::Options(const ScheduleRun& run) const {
    book::BookOptions options;
    options.mode = run.mode;
    options.decimalSeparator = run.decimalSeparator;
    options.detail = detail_;
    options.pilePerPage = pilePerPage_;
    options.today = book::TodayDateText();
    options.minimumSocket = run.minSocket;
    options.program = u"Rokal " + Utf8ToUtf16(kFileVersion);
    options.sourceFile = run.sourceName;
    options.calculatedAt = run.timeText;
    if (run.boreholes && !run.tips.empty()) {
        options.holes = run.boreholes;
        options.tipSettings = run.tipSettings;
    }
    return options;
}

void CalcBookOutput::Write(const ScheduleRun& run, std::ostream& standardOutput) {
    const bool anyComputed = std::any_of(run.results.begin(), run.results.end(),
                                         [](const RowResult& result) { return result.Computed(); });
    if (!anyComputed) {
        throw ReportSaveError("没有算出的桩，计算书 " + Files().front().name + " 未写入");
    }
    std::vector<book::BookPile> piles = book::SchedulePiles(run.schedule, run.results, run.designs);
    for (std::size_t i = 0; i < piles.size() && i < run.tips.size(); ++i) {
        piles[i].tip = run.tips[i];
    }
    const book::BookMaker maker(std::move(piles), Project(run), Options(run));
    std::string failures;
    const auto fail = [&](const std::string& why) {
        failures += (failures.empty() ? "" : "\n") + why;
    };
    // A book made whole in memory, then written as one.
    const auto attempt = [&](const std::string& name, auto bytesOf) {
        if (name.empty()) {
            return;
        }
        std::string bytes;
        try {
            bytes = bytesOf(maker.Whole());
        } catch (const ReportSaveError& error) {
            fail("无法保存文件 " + name + ": " + error.what());
            return;
        }
        try {
            if (name == kStandardOutputName) {
                standardOutput << bytes;
            } else {
                WriteFileReplacing(PathFromUtf8(name), bytes, &SyncToDisk);
            }
        } catch (const ReportSaveError& error) {
            fail(error.what());
        }
    };
    std::u16string warning;
    attempt(pdf_,
            [&warning](const book::Document& book) { return TypesetPdfBytes(book, warning); });
    if (!warning.empty()) {
        std::cerr << "警告：" << Utf16ToUtf8(warning) << '\n';
    }
    if (docx_ == kStandardOutputName) {
        attempt(docx_, &DocxBookBytes);
    } else if (!docx_.empty()) {
        // Into its file as it is made, a worked pile at a time.
        try {
            WriteDocxBook(maker, PathFromUtf8(docx_));
        } catch (const ReportSaveError& error) {
            fail(error.what());
        }
    }
    if (!failures.empty()) {
        throw ReportSaveError(failures);
    }
}

}  // namespace rokal
