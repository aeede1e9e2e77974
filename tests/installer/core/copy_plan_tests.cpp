// The plan of a dry run's copies, on a fake host that answers as the system would: files with
// sizes, folders that exist or not, and file systems with their free room. Each row is a run's
// copies in order and what the plan says of each: created or replaced (and the bytes), or the
// failure the real copy would meet there, after which the run ends.

#include "files/CopyPlan.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace installer::test {
namespace {

constexpr uint64_t kBlock = 100;

// Names as the fake knows them: "v1/app/a.bin", whose first part names its file system.
std::string nameOf(const LocalPath& local) {
    std::string name = utf8Name(local);
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

class FakeHost : public PlanHost {
  public:
    std::map<std::string, uint64_t> files;      // what exists, with its size
    std::set<std::string> folders;              // the folders that exist
    std::map<std::string, uint64_t> freeBlocks; // of each file system

    CopyPreview preview(const LocalPath& source, const LocalPath& destination) override {
        using File = CopyFailure::File;
        CopyPreview preview;
        if (!source.empty()) {
            const auto found = files.find(nameOf(source));
            if (found == files.end())
                return refusedCopy(CopyFailure{File::Source, "cannot open", "No such file"});
            preview.sourceBytes = found->second;
        }
        const std::string to = nameOf(destination);
        preview.folder = folderOf(destination);
        if (!folders.count(nameOf(preview.folder)))
            return refusedCopy(CopyFailure{File::Destination, "cannot create", "No such folder"});
        if (const auto found = files.find(to); found != files.end()) {
            preview.replaces = true;
            preview.replacedBytes = found->second;
        }
        return preview;
    }
    SpaceFacts spaceOf(const LocalPath& folder) override {
        const std::string volume = nameOf(folder).substr(0, 2);
        return {volume, freeBlocks.at(volume) * kBlock, kBlock, {}};
    }
    std::string fileKey(const LocalPath& name) override { return nameOf(name); }
};

struct Copy {
    const char* source;
    const char* destination;
};

// One copy as the plan has it, or its failure: "create 250", "replace 900 with 250",
// "... from line 1" where an earlier copy makes its source, "fail: cannot write ...".
std::vector<std::string> planOf(FakeHost& host, const std::vector<Copy>& copies,
                                bool allOrNothing = false) {
    CopyPlan plan(host, allOrNothing);
    std::vector<std::string> said;
    int32_t line = 0;
    for (const Copy& copy : copies) {
        const auto failure = plan.add(copy.source, copy.destination, {++line, 1});
        if (failure) {
            said.push_back("fail: " + failureText(*failure, copy.source, copy.destination));
            break;
        }
        const PlannedCopy& planned = plan.last();
        EXPECT_EQ(planned.place.line, line);
        std::string text = planned.replaces ? "replace " + std::to_string(planned.replacedBytes) +
                                                  " with " + std::to_string(planned.bytes)
                                            : "create " + std::to_string(planned.bytes);
        if (planned.sourceMadeAt)
            text += " from line " + std::to_string(planned.sourceMadeAt->line);
        said.push_back(text);
    }
    EXPECT_EQ(plan.copies(), said.size() - (said.size() > 0 && said.back().starts_with("fail")));
    return said;
}

FakeHost twoFileSystems() {
    FakeHost host;
    host.folders = {"v1", "v1/app", "v2"};
    host.files = {{"v1/a.bin", 250}, {"v1/b.bin", 420}, {"v1/app/old.bin", 900}};
    host.freeBlocks = {{"v1", 10}, {"v2", 10}};
    return host;
}

TEST(CopyPlan, EachCopyAsTheRunWouldMakeIt) {
    struct Case {
        const char* what;
        std::vector<Copy> copies;
        std::vector<std::string> said;
        bool allOrNothing = false;
        uint64_t v1FreeBlocks = 10;
    };
    const Case cases[] = {
        {"a new file and a replaced one",
         {{"v1\\a.bin", "v1\\app\\new.bin"}, {"v1\\b.bin", "v1\\app\\old.bin"}},
         {"create 250", "replace 900 with 420"}},
        {"a copy onto a file an earlier copy made replaces its bytes",
         {{"v1\\a.bin", "v1\\app\\x.bin"}, {"v1\\b.bin", "v1\\app\\x.bin"}},
         {"create 250", "replace 250 with 420"}},
        {"a copy from a file an earlier copy made takes its bytes",
         {{"v1\\b.bin", "v1\\app\\x.bin"}, {"v1\\app\\x.bin", "v2\\y.bin"}},
         {"create 420", "create 420 from line 1"}},
        {"the order decides: the first copy finds no file yet",
         {{"v1\\app\\x.bin", "v2\\y.bin"}, {"v1\\b.bin", "v1\\app\\x.bin"}},
         {"fail: cannot open \"v1\\app\\x.bin\": No such file"}},
        {"a made file copied onto itself",
         {{"v1\\a.bin", "v2\\y.bin"}, {"v2\\y.bin", "v2/y.bin"}},
         {"create 250", "fail: cannot copy onto \"v2/y.bin\": it is the source itself"}},
        {"a missing folder ends the plan at that copy",
         {{"v1\\a.bin", "v2\\y.bin"}, {"v1\\a.bin", "v3\\y.bin"}, {"v1\\a.bin", "v2\\z.bin"}},
         {"create 250", "fail: cannot create \"v3\\y.bin\": No such folder"}},
        {"a name no file can have here",
         {{"v1\\a.bin", "v2\\what?.bin"}},
         {"fail: cannot create \"v2\\what?.bin\": it holds a character no file name can hold "
          "here"}},
        {"free room is summed per file system, in whole blocks",
         {{"v1\\b.bin", "v2\\1.bin"},
          {"v1\\b.bin", "v1\\1.bin"},
          {"v1\\b.bin", "v2\\2.bin"},
          {"v1\\a.bin", "v2\\3.bin"}},
         {"create 420", "create 420", "create 420",
          "fail: cannot write \"v2\\3.bin\": no space left on its file system: the copy needs "
          "300 bytes, the copies before it leave 0"}},
        {"a replaced file's room comes free once the new one is whole",
         {{"v1\\b.bin", "v1\\app\\old.bin"},
          {"v1\\b.bin", "v1\\app\\old.bin"},
          {"v1\\b.bin", "v1\\1.bin"},
          {"v1\\a.bin", "v1\\2.bin"},
          {"v1\\b.bin", "v1\\3.bin"}},
         {"replace 900 with 420", "replace 420 with 420", "create 420", "create 250",
          "fail: cannot write \"v1\\3.bin\": no space left on its file system: the copy needs "
          "500 bytes, the copies before it leave 100"},
         false,
         5},
        {"the new file is whole before the one it replaces goes",
         {{"v1\\b.bin", "v1\\app\\old.bin"}},
         {"fail: cannot write \"v1\\app\\old.bin\": no space left on its file system: the copy "
          "needs 500 bytes, the copies before it leave 400"},
         false,
         4},
        {"an all-or-nothing run keeps the replaced file's room to its end",
         {{"v1\\b.bin", "v1\\app\\old.bin"}, {"v1\\b.bin", "v1\\1.bin"}},
         {"replace 900 with 420",
          "fail: cannot write \"v1\\1.bin\": no space left on its file system: the copy needs "
          "500 bytes, the copies before it leave 0"},
         true,
         5},
    };
    for (const Case& c : cases) {
        FakeHost host = twoFileSystems();
        host.freeBlocks["v1"] = c.v1FreeBlocks;
        EXPECT_EQ(planOf(host, c.copies, c.allOrNothing), c.said) << c.what;
    }
}

// A picture shown from a copied file is read where its bytes are before the copies: through a copy
// of a copy to the first source, and from the file itself where no copy made it.
TEST(CopyPlan, AFileACopyMakesStandsForItsSource) {
    FakeHost host = twoFileSystems();
    CopyPlan plan(host, false);
    ASSERT_FALSE(plan.add("v1\\a.bin", "v1\\app\\x.bmp", {1, 1}));
    ASSERT_FALSE(plan.add("v1\\app\\x.bmp", "v2\\y.bmp", {2, 1}));
    ASSERT_FALSE(plan.add("v1\\b.bin", "v1\\app\\old.bin", {3, 1}));
    EXPECT_EQ(nameOf(plan.standIn(localFileName("v2\\y.bmp"))), "v1/a.bin");
    EXPECT_EQ(nameOf(plan.standIn(localFileName("v1\\app\\old.bin"))), "v1/b.bin");
    EXPECT_EQ(nameOf(plan.standIn(localFileName("v1\\b.bin"))), "v1/b.bin");
}

} // namespace
} // namespace installer::test
