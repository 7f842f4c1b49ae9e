#pragma once

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace rokal::docx {

inline constexpr const char* kWordNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kRelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Where a part's bytes go as they are made: a string, or the part's entry in the
// archive.
using ByteSink = std::function<void(std::string_view)>;

// Elements written out as soon as they are complete, so that a long part never
// stands whole in memory: each is built under Parent() (or under an element
// built there whose own tags are written with Raw) in a small document of its
// own, then Flush writes it and lets it go.
class StreamedElements {
  public:
    explicit StreamedElements(const ByteSink& sink);
    StreamedElements(const StreamedElements&) = delete;
    StreamedElements& operator=(const StreamedElements&) = delete;

    pugi::xml_node Parent() const { return parent_; }
    // Bytes of the part as they stand, such as a start or end tag.
    void Raw(std::string_view bytes) const { sink_(bytes); }
    // Writes each child of parent in turn and removes it.
    void Flush(pugi::xml_node parent) const;
    void Flush() const { Flush(parent_); }

  private:
    const ByteSink& sink_;
    pugi::xml_document scratch_;
    pugi::xml_node parent_;
};

// The XML declaration of every part.
inline constexpr const char* kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

// Text as XML may hold it, in UTF-8: characters XML 1.0 forbids (control
// characters, lone surrogates, U+FFFE, U+FFFF) are left out.
std::string XmlText(std::u16string_view text);

// The document as bytes, with its XML declaration.
std::string Serialise(const pugi::xml_document& document);

// A new document whose root element has the given name and the namespaces of
// WordprocessingML.
pugi::xml_node WordRoot(pugi::xml_document& document, const char* name);

// Appends <name w:val="value"/> and returns it.
pugi::xml_node AddValue(pugi::xml_node parent, const char* name, const std::string& value);

}  // namespace rokal::docx
