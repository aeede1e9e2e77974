/*
 * Reads a program file's manifest, icon sizes and version texts. The manifest and icon readers
 * each map the file through a short-lived ResourceFile and copy the bytes out before it is
 * unmapped, while the version reader fills a buffer of its own through the version API. A file
 * that cannot be opened gives the same empty result as one without the resource, so a caller
 * cannot tell the two apart.
 */
#include "win32/ProgramResources.h"

#include <algorithm>
#include <cstdint>
#include <windows.h>

namespace testsupport::win32 {

namespace {

// The program's file opened for its resources only: no code of it runs.
class ResourceFile {
  public:
    // A failed load leaves `module_` null, which bytes() answers with an empty string and the
    // destructor skips.
    explicit ResourceFile(const std::filesystem::path& program)
        : module_(LoadLibraryExW(program.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ResourceFile() {
        if (module_)
            FreeLibrary(module_);
    }
    // A copy would free the same module twice.
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    std::string bytes(const wchar_t* name, const wchar_t* type) const {
        const HRSRC found = module_ ? FindResourceW(module_, name, type) : nullptr;
        const HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
        const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        // The length comes from the resource, not from a terminator, so zero bytes inside it
        // survive.
        return data ? std::string(data, SizeofResource(module_, found)) : std::string();
    }
    HMODULE module() const { return module_; }

  private:
    HMODULE module_;
};

// A name may be a number carried in the pointer itself; 101 is stored as "#101", a form
// FindResourceW accepts.
BOOL CALLBACK TakeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first) {
    auto* taken = reinterpret_cast<std::wstring*>(first);
    *taken = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                                  : std::wstring(name);
    // Stops after the first name. EnumResourceNamesW then reports failure, so the caller tests the
    // string instead.
    return FALSE;
}

} // namespace

std::string ManifestOf(const std::filesystem::path& program) {
    return ResourceFile(program).bytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
}

std::vector<int> IconSizesOf(const std::filesystem::path& program) {
    const ResourceFile file(program);
    std::wstring group;
    if (file.module())
        EnumResourceNamesW(file.module(), MAKEINTRESOURCEW(14), TakeFirstName,
                           reinterpret_cast<LONG_PTR>(&group));
    if (group.empty())
        return {};
    const std::string directory = file.bytes(group.c_str(), MAKEINTRESOURCEW(14));
    // A header of three 16-bit words (reserved, type, count), then 14 bytes for each image, the
    // first of them its width, where 0 stands for 256.
    constexpr size_t kHeader = 6, kEntry = 14;
    if (directory.size() < kHeader)
        return {};
    // Low byte first; the casts keep bytes above 127 from turning negative.
    const size_t count = uint8_t(directory[4]) | size_t(uint8_t(directory[5])) << 8;
    std::vector<int> sizes;
    // The size check stops at a cut-off directory: 34 bytes hold two entries even if the count
    // says three.
    for (size_t i = 0; i < count && kHeader + (i + 1) * kEntry <= directory.size(); ++i) {
        const int width = uint8_t(directory[kHeader + i * kEntry]);
        sizes.push_back(width == 0 ? 256 : width);
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

std::wstring VersionTextOf(const std::filesystem::path& program, const std::wstring& name) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    std::vector<char> info(size);
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, info.data()))
        return L"";
    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof *translation)
        return L"";
    wchar_t path[96] = {};
    // Language 0x0409 with code page 0x04b0 selects the table "040904b0".
    swprintf(path, 96, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
             translation->codePage, name.c_str());
    wchar_t* text = nullptr;
    if (!VerQueryValueW(info.data(), path, reinterpret_cast<void**>(&text), &length) || !text)
        return L"";
    // `text` points into `info`, so it is copied before that buffer goes.
    return std::wstring(text);
}

} // namespace testsupport::win32
