/*
 * Each conversion builds its own Qt converter, so no decoder or encoder state carries over from
 * one character to the next, and folds every sign of a failed conversion into nullopt.
 */
#include "SystemCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace installer::test {

namespace {
constexpr const char* kCodePage = "windows-1250";
constexpr char16_t kReplacement = 0xFFFD;
// What the encoder writes for a character it cannot map (ASCII SUB).
constexpr char kSubstitute = 0x1a;
} // namespace

bool systemKnowsWindows1250() {
    return QStringDecoder(kCodePage).isValid() && QStringEncoder(kCodePage).isValid();
}

std::optional<char16_t> systemUnitOf(unsigned char byte) {
    QStringDecoder decoder(kCodePage);
    const char data = static_cast<char>(byte);
    const QString text = decoder(QByteArrayView(&data, 1));
    // A codec can hand back U+FFFD in place of a byte it cannot map, so that unit counts as a
    // refusal even when no error is flagged.
    if (decoder.hasError() || text.size() != 1 || text.at(0).unicode() == kReplacement)
        return std::nullopt;
    return text.at(0).unicode();
}

std::optional<unsigned char> systemByteOf(char16_t unit) {
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder(QStringView(&unit, 1));
    if (encoder.hasError() || bytes.size() != 1)
        return std::nullopt;
    const char byte = bytes.at(0);
    // A substitute is a refusal only if it was not asked for: unit 0x3F giving '?' is a real
    // mapping, any other unit giving '?' is not.
    if ((byte == kSubstitute && unit != kSubstitute) || (byte == '?' && unit != u'?'))
        return std::nullopt;
    return static_cast<unsigned char>(byte);
}

} // namespace installer::test
