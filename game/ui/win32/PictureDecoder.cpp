#include "ui/win32/PictureDecoder.h"

#include "ui/win32/resource.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <wincodec.h>

namespace karuvo {

namespace {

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

} // namespace

PictureDecoder::~PictureDecoder() {
    if (worker_) {
        ending_ = true;
        SetEvent(jobReady_);
        WaitForSingleObject(worker_, INFINITE);
        CloseHandle(worker_);
    }
    for (HANDLE event : {jobReady_, jobDone_})
        if (event)
            CloseHandle(event);
}

bool PictureDecoder::startWorker() {
    if (worker_)
        return true;
    if (!jobReady_)
        jobReady_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!jobDone_)
        jobDone_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (jobReady_ && jobDone_)
        worker_ = CreateThread(nullptr, 0, serve, this, 0, nullptr);
    return worker_ != nullptr;
}

DWORD WINAPI PictureDecoder::serve(void* decoder) {
    static_cast<PictureDecoder*>(decoder)->serveJobs();
    return 0;
}

// The worker's whole life: it joins the multithreaded apartment, makes the imaging factory once
// and decodes what it is handed until the decoder ends. Without an apartment or a factory it
// still answers every job, with no picture.
void PictureDecoder::serveJobs() {
    const bool inApartment = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    IWICImagingFactory* factory = nullptr;
    if (inApartment &&
        FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))))
        factory = nullptr;
    while (WaitForSingleObject(jobReady_, INFINITE) == WAIT_OBJECT_0 && !ending_) {
        decoded_ = factory ? DecodeWith(factory, data_, size_) : nullptr;
        SetEvent(jobDone_);
    }
    if (factory)
        factory->Release();
    if (inApartment)
        CoUninitialize();
}

HBITMAP PictureDecoder::decode(const void* data, std::size_t size) {
    if (!data || size == 0 || size > MAXDWORD || !startWorker())
        return nullptr;
    data_ = data;
    size_ = size;
    decoded_ = nullptr;
    SetEvent(jobReady_);
    WaitForSingleObject(jobDone_, INFINITE);
    return decoded_;
}

const void* PictureDecoder::resourceBytes(int resourceId, std::size_t& size) const {
    const HRSRC found = FindResourceW(instance_, MAKEINTRESOURCEW(resourceId), RT_RCDATA);
    const HGLOBAL loaded = found ? LoadResource(instance_, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    size = data ? SizeofResource(instance_, found) : 0;
    return data;
}

HBITMAP PictureDecoder::builtIn(int resourceId) {
    std::size_t size = 0;
    const void* data = resourceBytes(resourceId, size);
    return data ? decode(data, size) : nullptr;
}

// A PNG starts with its eight-byte signature and then its header chunk: length, "IHDR", and the
// width and height as big-endian 32-bit numbers.
bool PictureDecoder::builtInSize(int resourceId, int& width, int& height) const {
    static constexpr unsigned char kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    std::size_t size = 0;
    const auto* bytes = static_cast<const unsigned char*>(resourceBytes(resourceId, size));
    if (!bytes || size < sizeof kStart + 8 ||
        !std::equal(std::begin(kStart), std::end(kStart), bytes))
        return false;
    const auto bigEndian = [](const unsigned char* at) {
        return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 |
               at[3];
    };
    const std::uint32_t wide = bigEndian(bytes + 16), high = bigEndian(bytes + 20);
    if (wide == 0 || high == 0 || wide > kLargestSide || high > kLargestSide)
        return false;
    width = int(wide);
    height = int(high);
    return true;
}

HBITMAP PictureDecoder::doubleSize(int resourceId) {
    static_assert(IDB_BACK_2X == IDB_BACK + IDB_DOUBLE_SIZE);
    return builtIn(resourceId + IDB_DOUBLE_SIZE);
}

} // namespace karuvo
