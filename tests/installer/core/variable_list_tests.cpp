// The variable stores: order, the head record, and lookups that fail.

#include "vars/VariableList.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace installer::test {
namespace {

using Entries = std::vector<std::pair<Bytes, int32_t>>;

// Keeps creation order and puts a recreated name at the tail.
TEST(VariableList, KeepsCreationOrder) {
    VariableList<int32_t> list;
    list.set("a", 1);
    list.set("b", 2);
    list.set("a", 3);
    EXPECT_EQ(list.entries(), (Entries{{"a", 3}, {"b", 2}}));
    EXPECT_TRUE(list.remove("a"));
    list.set("a", 4);
    EXPECT_EQ(list.entries(), (Entries{{"b", 2}, {"a", 4}}));
}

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

TEST(VariableList, TheHeadNameIsTheHeadItself) {
    VariableList<int32_t> list;
    EXPECT_EQ(*list.find(kHeadName), 0); // the head's value before anything is assigned
    list.set(kHeadName, 7);
    EXPECT_EQ(*list.find(kHeadName), 7);
    EXPECT_TRUE(list.entries().empty());
    EXPECT_FALSE(list.remove(kHeadName));
    EXPECT_FALSE(list.remove("anything"));
}

// The stores answer nothing. In a script a missing reference reads as "" or 0, the command still
// runs, and its line is reported after it.
TEST(VariableStore, FailedLookupsAndDeletesChangeNothingAndAreFaults) {
    Variables variables;
    variables.SetStrVar("s", "x");
    EXPECT_EQ(variables.GetStrVar("^missing"), nullptr);
    EXPECT_EQ(variables.GetIntVar("^missing"), std::nullopt);
    EXPECT_FALSE(variables.DeleteIntVar("s")); // the stores are separate
    EXPECT_EQ(*variables.GetStrVar("^s"), "x");

    const struct {
        const char* command;
        std::optional<Bytes> text;
        std::optional<int32_t> number;
    } cases[] = {{"a 2 \"t,^missing,b\"", "b", std::nullopt},
                 {"a 2 \"t,^t,b\"", "b", std::nullopt}, // appending to a text that is not there
                 {"a 3 \"t,^missing,1\"", std::nullopt, 1},
                 {"p 5 \"int,s\"", std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Installer installer;
        installer.run(std::string("p 4 \"str,s,x\"\r\n") + c.command + "\r\n");
        ASSERT_EQ(installer.platform.messages().size(), 1u);
        EXPECT_EQ(installer.platform.messages()[0].text, lineErrorText(2));
        EXPECT_EQ(installer.strVar("s"), "x");
        EXPECT_EQ(installer.strVar("t"), c.text);
        EXPECT_EQ(installer.intVar("t"), c.number);
    }
}

} // namespace
} // namespace installer::test
