#include "ui/qt/Windows1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace installer {

namespace {
constexpr const char* kCodePage = "windows-1250";
// What the encoder writes for a character it cannot map (ASCII SUB).
constexpr char kEncoderSubstitute = 0x1a;
} // namespace

QString decodeText(const Bytes& bytes) {
    QStringDecoder decoder(kCodePage);
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

Bytes encodeText(const QString& text) {
    // Every character is encoded on its own: the code page maps one character to one byte, and
    // only so can a real SUB in the text be told apart from the encoder's substitute.
    QStringEncoder encoder(kCodePage);
    Bytes result;
    result.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = QStringView(text).mid(i, length);
        const QByteArray encoded = encoder(character);
        const bool unmappable = encoded.size() != 1 || (encoded.at(0) == kEncoderSubstitute &&
                                                        character != QStringView(u"\x1a"));
        result.push_back(unmappable ? '?' : encoded.at(0));
        i += length;
    }
    return result;
}

} // namespace installer
