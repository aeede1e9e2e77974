// The built-in pictures as the program decodes them from its resources, against the same PNG files
// decoded by another decoder when building (netpbm's pngtopnm, into KARUVO_PICTURE_REFERENCES):
// every pixel must be the art's own, with no colour management, channel swap or row flip, and a
// picture that cannot be decoded must come out as no picture.
#include "ui/win32/Win32Pictures.h"
#include "ui/win32/resource.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <objbase.h>
#include <optional>
#include <string>
#include <vector>

namespace karuvo::test {
namespace {

// Pixels top row first, as 0x00RRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
};

// A binary PPM (P6, eight bits a channel), as pngtopnm writes it.
std::optional<Pixels> ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    Pixels pixels;
    int maximum = 0;
    if (!(in >> magic >> pixels.width >> pixels.height >> maximum) || magic != "P6" ||
        maximum != 255 || pixels.width <= 0 || pixels.height <= 0)
        return std::nullopt;
    in.get(); // the one blank after the header
    std::vector<unsigned char> bytes(size_t(pixels.width) * size_t(pixels.height) * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return std::nullopt;
    for (size_t i = 0; i < bytes.size(); i += 3)
        pixels.rgb.push_back(std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 |
                             bytes[i + 2]);
    return pixels;
}

Pixels BitmapPixels(HBITMAP bitmap) {
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    Pixels pixels{size.bmWidth, size.bmHeight,
                  std::vector<std::uint32_t>(size_t(size.bmWidth) * size_t(size.bmHeight))};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.bmWidth;
    info.bmiHeader.biHeight = -size.bmHeight; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, UINT(size.bmHeight), pixels.rgb.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (std::uint32_t& pixel : pixels.rgb)
        pixel &= 0xFFFFFF;
    return pixels;
}

// A resource's bytes in this program, which links Karuvo.exe's resources.
std::vector<unsigned char> ResourceBytes(int resourceId) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), RT_RCDATA);
    if (!found)
        return {};
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    return {data, data + SizeofResource(module, found)};
}

struct BuiltIn {
    int resourceId;
    const char* file;
};
constexpr BuiltIn kBuiltIns[] = {
    {IDB_FACES, "131-faces"},
    {IDB_BACK, "133-back"},
    {IDB_COMPUTER, "138-computer"},
    {IDB_NO_COMPUTER, "139-no-computer"},
    {IDB_ONE_STAR, "143-one-star"},
    {IDB_TWO_STARS, "144-two-stars"},
    {IDB_THREE_STARS, "145-three-stars"},
};

void ExpectSamePixels(HBITMAP decoded, const std::string& referenceName) {
    ASSERT_NE(decoded, nullptr);
    const std::optional<Pixels> art =
        ReadPpm(std::string(KARUVO_PICTURE_REFERENCES) + "/" + referenceName + ".ppm");
    ASSERT_TRUE(art) << "no reference for " << referenceName;
    const Pixels shown = BitmapPixels(decoded);
    ASSERT_EQ(shown.width, art->width);
    ASSERT_EQ(shown.height, art->height);
    size_t different = 0;
    size_t first = 0;
    for (size_t i = shown.rgb.size(); i-- > 0;)
        if (shown.rgb[i] != art->rgb[i]) {
            ++different;
            first = i;
        }
    EXPECT_EQ(different, 0u) << "first at x " << first % size_t(art->width) << ", y "
                             << first / size_t(art->width) << ": " << std::hex << shown.rgb[first]
                             << " for " << art->rgb[first];
}

TEST(BuiltInPictures, DecodeToTheArtsOwnPixelsAtBothSizes) {
    // One decoder for all, as the program has: its worker decodes one picture after another.
    PictureDecoder decoder(GetModuleHandleW(nullptr));
    for (const BuiltIn& picture : kBuiltIns) {
        SCOPED_TRACE(picture.file);
        const HBITMAP single = decoder.builtIn(picture.resourceId);
        ExpectSamePixels(single, picture.file);
        const HBITMAP doubleSize = decoder.doubleSize(picture.resourceId);
        ExpectSamePixels(doubleSize, std::string(picture.file) + "@2x");
        DeleteObject(single);
        DeleteObject(doubleSize);
    }
}

TEST(BuiltInPictures, BytesThatAreNoPictureDecodeToNone) {
    const std::vector<unsigned char> png = ResourceBytes(IDB_BACK);
    ASSERT_GT(png.size(), 100u);
    const std::string text = "not a picture at all, only words";
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"nothing", {}},
        {"text", {text.begin(), text.end()}},
        {"the signature alone", {png.begin(), png.begin() + 8}},
        {"cut after the header", {png.begin(), png.begin() + 33}},
        {"cut in the pixels", {png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2)}},
    };
    PictureDecoder decoder(GetModuleHandleW(nullptr));
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.what);
        const HBITMAP decoded = decoder.decode(broken.bytes.data(), broken.bytes.size());
        EXPECT_EQ(decoded, nullptr);
        if (decoded)
            DeleteObject(decoded);
    }
    EXPECT_EQ(decoder.builtIn(4242), nullptr);
    // After all that, a good picture still decodes.
    const HBITMAP back = decoder.builtIn(IDB_BACK);
    EXPECT_NE(back, nullptr);
    if (back)
        DeleteObject(back);
}

struct AfterDecoding {
    bool decoded = false;
    HRESULT singleThreadedApartment = E_FAIL; // what joining one answered afterwards
};
// On a thread of its own, which starts in no apartment whatever the tests before did.
DWORD WINAPI DecodeThenJoinASingleThreadedApartment(void* parameter) {
    auto& seen = *static_cast<AfterDecoding*>(parameter);
    PictureDecoder decoder(GetModuleHandleW(nullptr));
    const HBITMAP back = decoder.builtIn(IDB_BACK);
    seen.decoded = back != nullptr;
    if (back)
        DeleteObject(back);
    // With the decoder's worker still in its multithreaded apartment.
    seen.singleThreadedApartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(seen.singleThreadedApartment))
        CoUninitialize();
    return 0;
}

// The window's thread keeps its choice of COM apartment: decoding joins none on it, so the dialogs
// and other parts that need a single-threaded one can still make it.
TEST(BuiltInPictures, DecodingLeavesTheCallersApartmentFree) {
    AfterDecoding seen;
    const HANDLE thread =
        CreateThread(nullptr, 0, DecodeThenJoinASingleThreadedApartment, &seen, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_TRUE(seen.decoded);
    EXPECT_EQ(seen.singleThreadedApartment, S_OK) << std::hex << seen.singleThreadedApartment;
}

// The game asks for pictures through handles: a missing one is no picture, a handle's size (read
// from the art's header, before decoding) is its decoded bitmap's, and the double-size art is
// decoded once, on the first ask.
TEST(BuiltInPictures, HandlesGiveNoPictureForMissingArtAndDecodeTheDoubleSizeOnce) {
    Win32Pictures pictures(GetModuleHandleW(nullptr));
    EXPECT_FALSE(pictures.builtInPicture(4242).valid());

    const Picture back = pictures.builtInPicture(IDB_BACK);
    ASSERT_TRUE(back.valid());
    EXPECT_EQ(back.size, (Size{64, 64}));
    const HBITMAP doubleSize = pictures.doubleSizeBitmap(back);
    ASSERT_NE(doubleSize, nullptr);
    BITMAP size{};
    GetObjectW(doubleSize, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 128);
    EXPECT_EQ(size.bmHeight, 128);
    EXPECT_EQ(pictures.doubleSizeBitmap(back), doubleSize);

    const Picture sheet = pictures.builtInPicture(IDB_FACES);
    EXPECT_EQ(sheet.size, (Size{512, 256}));
    GetObjectW(pictures.bitmap(sheet), sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 512);
    EXPECT_EQ(size.bmHeight, 256);
}

} // namespace
} // namespace karuvo::test
