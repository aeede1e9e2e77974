#pragma once
// What the installer asks of the system's files besides p6's copy: the local name of a script's
// file name (which the copy takes too), what a name stands for (a file, a folder, nothing), the
// current folder, the first bytes of a picture. Elsewhere this is
// std::filesystem; Windows asks its wide API itself (HostFilesWin32.cpp), which keeps the library's
// path and locale code, most of the program's size otherwise, out of installer.exe.

#include "Basics.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <filesystem>
#endif

namespace installer {

// A name as this system's file calls take it: UTF-16 on Windows, the native bytes elsewhere.
#ifdef _WIN32
using LocalPath = std::wstring;
#else
using LocalPath = std::filesystem::path;
#endif

// Missing: nothing has the name. Other: anything else than a file or a folder (a device, a FIFO),
// or, with `whyNot`, a name the system could not look at (a loop of links, a folder on the way that
// may not be searched).
struct FileFacts {
    enum class Kind { Missing, RegularFile, Folder, Other };
    Kind kind = Kind::Missing;
    uint64_t size = 0;  // of a regular file
    std::string whyNot; // the system's words when the name could not be looked at (UTF-8)
};

FileFacts factsOf(const LocalPath& name);
// The same for a name in the system's narrow encoding, as std::fopen takes it.
FileFacts factsOfNarrowName(const char* name);
// Whether the file can be read and begins with `start`.
bool fileStartsWith(const LocalPath& name, std::string_view start);

// The folder a file's name names it in; empty for a bare name (the current folder).
LocalPath folderOf(const LocalPath& file);
// The last part of the name, for messages and comparisons (UTF-8).
std::string fileNameOf(const LocalPath& name);
// Whether two last parts of names (UTF-8) name one file in the same folder: on Windows names that
// differ in the case of ASCII letters alone still do; elsewhere "Install.ini" is another file.
bool sameFileName(std::string_view name, std::string_view other);
// The whole name for a message (UTF-8).
std::string utf8Name(const LocalPath& name);

// Makes `folder` the current one; empty when it did, else the system's words why not (UTF-8).
std::string enterFolder(const LocalPath& folder);
std::string currentFolderUtf8();

// Whether two names (in the system's narrow encoding) name one existing file.
bool sameExistingFile(const char* first, const char* second);
// Opens a file for appending the run's log, creating it if need be, without waiting for anything:
// a FIFO nobody reads is refused at once instead of holding the run up before it starts. Null,
// with errno set, when it cannot be opened.
std::FILE* openLogForAppending(const char* name);

// A file name the script wrote (Windows-1250, a backslash between folders, as on Windows) as this
// system's file calls take it; empty, which every open refuses, when it names no file here: a NUL,
// a byte the code page leaves undefined, or a wildcard. The last matters most: a character typed
// into an edit box that the code page lacks arrives as '?', and "j?rgen" must not become whatever
// file of that name exists. The run's copies and pictures and --check all take a script's names
// through this one decision, so --check accepts exactly the names the run does.
LocalPath localFileName(const Bytes& scriptName);

// The file system a folder lies on and the room left on it for this user: `volume` names the file
// system (two folders on one have the same), `freeBytes` what a new file may still take, and
// `blockSize` the piece a file's bytes take room in. `whyNot` (UTF-8) when the system cannot tell.
struct SpaceFacts {
    std::string volume;
    uint64_t freeBytes = 0;
    uint64_t blockSize = 1;
    std::string whyNot;
};
SpaceFacts spaceOf(const LocalPath& folder);

// One key for every spelling of a name that reaches one file, so far as the name shows it: the
// whole name from the root, links of the folders on the way followed where they exist, and on
// Windows the case of ASCII letters ignored. For telling that two of a run's copies meet at one
// file that does not exist yet.
std::string fileKey(const LocalPath& name);

// Whether a file the script names (Windows-1250, backslashes as separators) exists next to the
// file `besideFile` (a narrow name, as std::fopen takes it) or, named absolutely, where it says.
bool scriptFileExistsBeside(const std::string& besideFile, const Bytes& scriptName);

} // namespace installer
