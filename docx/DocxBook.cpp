#include "docx/DocxBook.h"

#include "docx/WordParts.h"
#include "docx/ZipPackage.h"

namespace rokal::docx {

namespace {

// The parts into the archive, the document's body deflated as it is made.
void WriteParts(const book::Document& document, SaveFile& file, const MoreUnits& more = {}) {
    ZipPackage package(file);
    package.Add("[Content_Types].xml", ContentTypesXml());
    package.Add("_rels/.rels", PackageRelationshipsXml());
    package.Add("docProps/core.xml", CorePropertiesXml(document));
    package.Add("docProps/app.xml", AppPropertiesXml());
    package.Add("word/_rels/document.xml.rels", DocumentRelationshipsXml());
    package.Begin("word/document.xml");
    WriteDocumentXml(
        document, [&package](std::string_view bytes) { package.Write(bytes); }, more);
    package.End();
    package.Add("word/styles.xml", StylesXml());
    package.Add("word/settings.xml", SettingsXml());
    package.Add("word/header1.xml", HeaderXml(document));
    package.Add("word/footer1.xml", FooterXml());
    package.Finish();
}

}  // namespace

std::string DocxBytes(const book::Document& document) {
    MemoryFile file;
    WriteParts(document, file);
    return std::move(file.bytes);
}

void WriteDocx(const book::Document& document, const std::filesystem::path& path,
               const DiskSync& sync) {
    WriteFileReplacingBy(
        path, [&document](SaveFile& file) { WriteParts(document, file); }, sync);
}

void WriteDocx(const book::BookMaker& maker, const std::filesystem::path& path,
               const DiskSync& sync) {
    WriteFileReplacingBy(
        path,
        [&maker](SaveFile& file) {
            std::size_t next = 0;
            WriteParts(maker.Front(), file, [&maker, &next](book::Unit& unit) {
                if (next == maker.WorkedCount()) {
                    return false;
                }
                unit = maker.Worked(next++);
                return true;
            });
        },
        sync);
}

}  // namespace rokal::docx
