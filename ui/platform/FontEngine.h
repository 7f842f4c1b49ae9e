#pragma once

namespace rokal {

// Before the application object exists: on Windows, text is drawn through
// FreeType, as rokal-cli draws it. Qt's PDF writer embeds a face only when the
// font engine names the face's file, and Windows' own engine names none for the
// faces the books load from the program, so that PDFs written from the windows
// held every glyph as an outline, without text to search or copy. A platform
// chosen by the user (QT_QPA_PLATFORM or -platform) is left as it is. Nothing
// elsewhere.
void PreferEmbeddableFontEngine();

}  // namespace rokal
