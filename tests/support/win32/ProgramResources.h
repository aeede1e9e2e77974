#pragma once
// What a Windows program carries in its resources, read from its file as Windows reads it: the
// manifest, the sizes of its program icon's images and the texts of its version resource.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport::win32 {

// The embedded manifest (resource 1 of type 24); empty when there is none.
std::string ManifestOf(const std::filesystem::path& program);

// The pixel sizes of the images of the program's first icon group, as its directory lists them;
// none when it has no icon.
std::vector<int> IconSizesOf(const std::filesystem::path& program);

// A text of the version resource's first string table ("LegalCopyright"); empty when absent.
std::wstring VersionTextOf(const std::filesystem::path& program, const std::wstring& name);

} // namespace testsupport::win32
