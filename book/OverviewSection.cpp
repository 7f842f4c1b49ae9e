#include "book/OverviewSection.h"

#include <algorithm>

namespace rokal::book {

namespace {

const std::u16string kNone = u"—";

std::u16string Count(std::size_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string OrNone(const std::u16string& text) {
    return text.empty() ? kNone : text;
}

// The fields the page lists, in order, by the project's own fields.
const ProjectField kProjectRows[] = {
    ProjectField::Name,         ProjectField::Location,   ProjectField::Number,
    ProjectField::Part,         ProjectField::Stage,      ProjectField::Organisation,
    ProjectField::SurveyReport, ProjectField::SurveyUnit, ProjectField::BearingStratum,
    ProjectField::LoadSource,
};

std::u16string LabelOf(ProjectField field) {
    return ProjectFieldEntries()[static_cast<std::size_t>(field)].label;
}

// The report's name with its number: "岩土工程勘察报告（编号 KC-2024-01）".
std::u16string SurveyReportText(const ProjectInfo& project) {
    const std::u16string& name = project.Get(ProjectField::SurveyReport);
    const std::u16string& number = project.Get(ProjectField::SurveyNumber);
    if (number.empty()) {
        return OrNone(name);
    }
    return (name.empty() ? u"" : name) + u"（编号 " + number + u"）";
}

}  // namespace

Unit OverviewSection(const ProjectInfo& project, const std::vector<PreparedPile>& piles,
                     const BookOptions& options) {
    Table table;
    table.columns = {{Plain(u"项目"), Align::Left, 1}, {Plain(u"内容"), Align::Left, 4}};
    const auto add = [&table](const std::u16string& label, const std::u16string& value) {
        table.rows.push_back({{Plain(label), Plain(value)}});
    };
    for (ProjectField field : kProjectRows) {
        add(LabelOf(field), field == ProjectField::SurveyReport ? SurveyReportText(project)
                                                                : OrNone(project.Get(field)));
    }
    const std::size_t computed = static_cast<std::size_t>(std::count_if(
        piles.begin(), piles.end(), [](const PreparedPile& pile) { return pile.Computed(); }));
    add(u"桩型", u"圆形截面嵌岩灌注桩");
    add(u"桩数", u"共 " + Count(piles.size()) + u" 根" +
                     (computed == piles.size() ? u"" : u"，其中算出 " + Count(computed) + u" 根"));
    add(u"计算程序", OrNone(options.program));
    add(u"输入文件", OrNone(options.sourceFile));
    add(u"计算时间", OrNone(options.calculatedAt));

    Unit unit;
    unit.newPage = true;
    Block heading;
    heading.kind = Block::Kind::Heading1;
    heading.text = Plain(u"工程概况");
    unit.blocks.push_back(std::move(heading));
    Block block;
    block.kind = Block::Kind::Table;
    block.table = std::move(table);
    unit.blocks.push_back(std::move(block));
    return unit;
}

}  // namespace rokal::book
