#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "book/BookMaker.h"
#include "book/CalculationBook.h"
#include "book/ProjectInfo.h"
#include "cli/OptionalOutputs.h"

namespace rokal {

// "--book-pdf FILE" and "--docx FILE": the typeset calculation book of a schedule,
// with "--detail all|typical", "--pile-per-page", the project's fields from
// "--project-info FILE.json" and one option per field ("--project-name" …), a
// field's option taking precedence over the file.
class CalcBookOutput : public OptionalOutput {
  public:
    void AddOptions(CLI::App& command) override;
    bool Requested() const override { return !pdf_.empty() || !docx_.empty(); }
    // The book is made from the run's schedule, results and designs.
    bool ReadsReportLog() const override { return false; }
    std::vector<OutputFile> Files() const override;
    void Write(const ScheduleRun& run, std::ostream& standardOutput) override;

    // The project as the options give it: a field's option over --project-info, which
    // replaces the project file's information as a whole, else the project file's.
    book::ProjectInfo Project(const ScheduleRun& run) const;
    std::optional<book::ProjectInfo> ProjectInfoFor(const ScheduleRun& run) const override {
        return Project(run);
    }
    book::BookOptions Options(const ScheduleRun& run) const;

  private:
    std::string pdf_;
    std::string docx_;
    book::Detail detail_ = book::Detail::All;
    bool pilePerPage_ = false;
    std::optional<book::ProjectInfo> fromFile_;
    std::array<std::optional<std::u16string>, book::kProjectFieldCount> fields_;
};

// Whether this build makes the typeset PDF (it needs Qt) and the Word document
// (it needs minizip and pugixml), and their bytes; throw ReportSaveError when not.
bool TypesetPdfAvailable();
// The characters no font has are named in warning (empty when there are none).
std::string TypesetPdfBytes(const book::Document& document, std::u16string& warning);
bool DocxAvailable();
std::string DocxBookBytes(const book::Document& document);
// The Word document written into its file as it is made, its memory flat per pile.
void WriteDocxBook(const book::BookMaker& maker, const std::filesystem::path& path);

}  // namespace rokal
