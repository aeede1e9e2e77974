/*
 * Passes UTF-16 text between QString and the core's converters by pointer and explicit length, so
 * neither direction depends on a terminating null.
 */
#include "ui/qt/Windows1250.h"

#include "text/CodePage1250.h"

namespace installer {

QString decodeText(const Bytes& bytes) {
    const std::u16string text = utf16FromWindows1250(bytes);
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

Bytes encodeText(const QString& text) {
    return windows1250FromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}

} // namespace installer
