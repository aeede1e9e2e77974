// The variable stores: order, the head record, and lookups that fail.

#include "vars/VariableList.h"

#include "Harness.h"

#include <gtest/gtest.h>

namespace installer::test {
namespace {

using Entries = std::vector<std::pair<Bytes, int32_t>>;

// Assigning to an existing name changes the value in place: "a" goes from 1 to 3 and stays ahead
// of "b". Only removing it gives up the place, so the next assignment appends it behind "b".
TEST(VariableList, KeepsCreationOrderAndPutsARecreatedNameAtTheTail) {
    VariableList<int32_t> list;
    list.set("a", 1);
    list.set("b", 2);
    list.set("a", 3);
    EXPECT_EQ(list.entries(), (Entries{{"a", 3}, {"b", 2}}));
    EXPECT_TRUE(list.remove("a"));
    list.set("a", 4);
    EXPECT_EQ(list.entries(), (Entries{{"b", 2}, {"a", 4}}));
}

// Neither case nor a trailing space is folded, so the four names here are four separate entries,
// and a name that was never set finds a null pointer.
TEST(VariableList, NamesCompareExactlyAndTheEmptyNameIsAName) {
    VariableList<int32_t> list;
    list.set("A", 1);
    list.set("a", 2);
    list.set("a ", 3);
    list.set("", 4);
    EXPECT_EQ(*list.find("A"), 1);
    EXPECT_EQ(*list.find("a"), 2);
    EXPECT_EQ(*list.find("a "), 3);
    EXPECT_EQ(*list.find(""), 4);
    EXPECT_EQ(list.find("b"), nullptr);
}

// The head can be found in a list that holds nothing, takes a value like a variable, yet is
// neither listed nor removable.
TEST(VariableList, TheHeadNameIsTheHeadItself) {
    VariableList<int32_t> list;
    EXPECT_EQ(*list.find(kHeadName), 0); // the head's value before anything is assigned
    list.set(kHeadName, 7);
    EXPECT_EQ(*list.find(kHeadName), 7);
    EXPECT_TRUE(list.entries().empty());
    EXPECT_FALSE(list.remove(kHeadName));
    EXPECT_FALSE(list.remove("anything"));
}

TEST(VariableStore, FailedLookupsAndDeletesFlagAFaultAndChangeNothing) {
    Installer installer;
    installer.form.FormCreateFromBytes("");
    // The value set beforehand shows that a failed lookup leaves the caller's output alone instead
    // of clearing it.
    Bytes out = "kept";
    installer.form.GetStrVar("^missing", out);
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(installer.form.failed());

    // Each case gets an installer of its own, because a fault flag already raised by the case
    // before would make the next check pass for nothing.
    Installer other;
    other.form.FormCreateFromBytes("");
    EXPECT_EQ(other.form.GetIntVar("^missing"), 0);
    EXPECT_TRUE(other.form.failed());

    Installer deleting;
    deleting.form.FormCreateFromBytes("");
    deleting.form.SetStrVar("s", "x");
    deleting.form.DeleteIntVar("s"); // the stores are separate
    EXPECT_TRUE(deleting.form.failed());
    EXPECT_EQ(deleting.strVar("s"), "x");
}

} // namespace
} // namespace installer::test
