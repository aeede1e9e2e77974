#include "ui/win32/Win32Pictures.h"

#include "ui/win32/WideText.h"
#include "ui/win32/resource.h"

#include <wincodec.h>

namespace karuvo {

namespace {

void DeleteHeld(HBITMAP bitmap) {
    if (bitmap)
        DeleteObject(bitmap);
}

// A COM interface released when it goes out of scope.
template <class Interface> class ComRef {
  public:
    ComRef() = default;
    ~ComRef() {
        if (held_)
            held_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    Interface** out() { return &held_; }
    Interface* get() const { return held_; }
    Interface* operator->() const { return held_; }

  private:
    Interface* held_ = nullptr;
};

// Larger than any art of the game, small enough that a row's and a section's sizes fit a UINT.
constexpr UINT kLargestSide = 1u << 14;

// The source's pixels copied into a top-down 24-bit section, as the blits that draw it expect.
HBITMAP SectionOf(IWICBitmapSource* source) {
    UINT width = 0;
    UINT height = 0;
    if (FAILED(source->GetSize(&width, &height)) || width == 0 || height == 0 ||
        width > kLargestSide || height > kLargestSide)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = LONG(width);
    info.bmiHeader.biHeight = -LONG(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return nullptr;
    const UINT stride = (width * 3 + 3) & ~3u; // a section's rows start on four-byte bounds
    if (FAILED(source->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        DeleteObject(section);
        return nullptr;
    }
    return section;
}

// The converter gives the file's own values in blue-green-red order: it applies no colour profile
// and, the art being opaque, there is no alpha to premultiply.
HBITMAP DecodeWith(IWICImagingFactory* factory, const void* data, std::size_t size) {
    ComRef<IWICStream> stream;
    ComRef<IWICBitmapDecoder> decoder;
    ComRef<IWICBitmapFrameDecode> frame;
    ComRef<IWICFormatConverter> converter;
    // The stream only reads: the bytes are a resource's, mapped read-only.
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)),
                                            DWORD(size))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) ||
        FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat24bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;
    return SectionOf(converter.get());
}

struct DecodeJob {
    const void* data;
    std::size_t size;
    HBITMAP decoded = nullptr;
};

// A worker's whole life: it joins the multithreaded apartment, decodes and leaves. The window's
// thread keeps no apartment of ours: a single-threaded one costs a quarter of a second at start-up
// under Wine, and the thread's apartment is left to the dialogs and whatever else needs one.
DWORD WINAPI DecodeOnItsOwnThread(void* parameter) {
    auto& job = *static_cast<DecodeJob*>(parameter);
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    IWICImagingFactory* factory = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, reinterpret_cast<void**>(&factory)))) {
        job.decoded = DecodeWith(factory, job.data, job.size);
        factory->Release();
    }
    CoUninitialize();
    return 0;
}

} // namespace

// The caller waits: the bitmap is there when it returns, as with the system's own loader. GDI's
// objects belong to the process, so the window's thread draws what the worker made.
HBITMAP DecodePicture(const void* data, std::size_t size) {
    if (!data || size == 0 || size > MAXDWORD)
        return nullptr;
    DecodeJob job{data, size};
    const HANDLE worker = CreateThread(nullptr, 0, DecodeOnItsOwnThread, &job, 0, nullptr);
    if (!worker)
        return nullptr;
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
    return job.decoded;
}

HBITMAP LoadBuiltInBitmap(HINSTANCE instance, int resourceId) {
    const HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(resourceId), RT_RCDATA);
    const HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? DecodePicture(data, SizeofResource(instance, found)) : nullptr;
}

HBITMAP LoadDoubleSizeBitmap(HINSTANCE instance, int resourceId) {
    static_assert(IDB_BACK_2X == IDB_BACK + IDB_DOUBLE_SIZE);
    return LoadBuiltInBitmap(instance, resourceId + IDB_DOUBLE_SIZE);
}

Win32Pictures::~Win32Pictures() {
    for (const auto& [id, held] : bitmaps_) {
        DeleteHeld(held.bitmap);
        DeleteHeld(held.doubleSize);
    }
}

Picture Win32Pictures::hold(HBITMAP bitmap, int resourceId) {
    if (!bitmap)
        return {};
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    bitmaps_[++lastId_] = Held{bitmap, resourceId};
    return {lastId_, Size{size.bmWidth, size.bmHeight}};
}

Picture Win32Pictures::builtInPicture(int resourceId) {
    return hold(LoadBuiltInBitmap(instance_, resourceId), resourceId);
}

// A section keeps the file's own pixels whatever the screen's depth.
Picture Win32Pictures::loadPictureFile(const std::string& fileName) {
    return hold(static_cast<HBITMAP>(LoadImageW(nullptr, Wide(fileName).c_str(), IMAGE_BITMAP, 0, 0,
                                                LR_LOADFROMFILE | LR_CREATEDIBSECTION)),
                0);
}

void Win32Pictures::release(const Picture& picture) {
    const auto found = bitmaps_.find(picture.id);
    if (found == bitmaps_.end())
        return;
    DeleteHeld(found->second.bitmap);
    DeleteHeld(found->second.doubleSize);
    bitmaps_.erase(found);
}

HBITMAP Win32Pictures::bitmap(const Picture& picture) const {
    const auto found = bitmaps_.find(picture.id);
    return found == bitmaps_.end() ? nullptr : found->second.bitmap;
}

// Decoded on first use: a screen of 96 DPI never needs it, and the face sheet's is large.
HBITMAP Win32Pictures::doubleSizeBitmap(const Picture& picture) const {
    const auto found = bitmaps_.find(picture.id);
    if (found == bitmaps_.end() || found->second.resourceId == 0)
        return nullptr;
    const Held& held = found->second;
    if (!held.doubleSizeRead) {
        held.doubleSize = LoadDoubleSizeBitmap(instance_, held.resourceId);
        held.doubleSizeRead = true;
    }
    return held.doubleSize;
}

} // namespace karuvo
