/*
 * Runs small commands through runCommand with scripted dialogs and checks the three ways one can
 * end: true and silence after a normal end, false and one message when memory runs out, and any
 * other exception passed on to the caller.
 */
#include "platform/command_guard.h"
#include "tests/support/doubles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace mubo;
using namespace mubo::test;

TEST(CommandGuard, ACommandThatRunsOutOfMemoryEndsThereWithAMessage)
{
    // The unary plus turns both lambdas into plain function pointers, giving the list one element
    // type. The second shortage is a std::length_error, not a std::bad_alloc, because the size
    // asked for exceeds what a vector can ever hold; runCommand has to treat both alike.
    for (auto shortage : {+[] { throw std::bad_alloc(); }, +[] { std::vector<int>().reserve(std::size_t(-1)); }}) {
        ScriptedDialogs dialogs;
        int stepsDone = 0;
        EXPECT_FALSE(runCommand(dialogs, [&] {
            ++stepsDone;
            shortage();
            ++stepsDone;
        }));
        // One step means the command was left at the shortage and not resumed after it.
        EXPECT_EQ(stepsDone, 1);
        EXPECT_EQ(dialogs.texts(), std::vector<std::string>{kOutOfMemoryMessage});
    }
}

TEST(CommandGuard, ACommandThatEndsNormallySaysNothing)
{
    ScriptedDialogs dialogs;
    bool ran = false;
    EXPECT_TRUE(runCommand(dialogs, [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(CommandGuard, OtherFaultsAreNotHidden)
{
    ScriptedDialogs dialogs;
    EXPECT_THROW(runCommand(dialogs, [] { throw std::runtime_error("a fault"); }), std::runtime_error);
    EXPECT_TRUE(dialogs.messages.empty());
}
