// A long random session: thousands of user actions drawn from a seed, each
// one a person could do on the window as it stands (visible controls, not
// covered by a panel, inside the window; menus whose menu is shown), with
// random answers to the dialogs and files coming and going on the drives.
// After every action the rules that must always hold are checked.
//
//   MUBO_RANDOM_SEEDS=20          seeds 1 to 20 (default 1 to 3)
//   MUBO_RANDOM_SEEDS=7-7         seed 7 alone, to repeat a failure
//   MUBO_RANDOM_SEEDS=3,9,12      those seeds
//   MUBO_RANDOM_ACTIONS=50000     actions a seed (default 2000)

#include "tests/form/random_session.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

using namespace mubo::test;

namespace {

std::vector<unsigned> seedsToRun()
{
    const char* text = std::getenv("MUBO_RANDOM_SEEDS");
    return parseSeeds(text ? text : "3");
}

int actionsPerSeed()
{
    const char* text = std::getenv("MUBO_RANDOM_ACTIONS");
    return text ? std::atoi(text) : 2000;
}

void runSeeds()
{
    const int actions = actionsPerSeed();
    for (unsigned seed : seedsToRun()) {
        RandomSession session(seed);
        const std::string failure = session.run(actions);
        if (!failure.empty()) {
            ADD_FAILURE() << failure;
            return;
        }
    }
}

} // namespace

TEST(RandomSession, SeedsParseAsACountARangeOrAList)
{
    EXPECT_EQ(parseSeeds("3"), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(parseSeeds("7-7"), (std::vector<unsigned>{7}));
    EXPECT_EQ(parseSeeds("4-6"), (std::vector<unsigned>{4, 5, 6}));
    EXPECT_EQ(parseSeeds("3,9,12"), (std::vector<unsigned>{3, 9, 12}));
}

TEST(RandomSession, EveryRuleHoldsAfterEveryAction) { runSeeds(); }

#ifndef _WIN32
// The sorted lists in a locale that collates by characters, not bytes.
// (Windows orders them in the user's locale whatever the C runtime's.)
TEST(RandomSession, EveryRuleHoldsAfterEveryActionInCUtf8)
{
    struct BackToC {
        ~BackToC() { std::setlocale(LC_ALL, "C"); }
    } backToC;
    if (!std::setlocale(LC_ALL, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale here";
    runSeeds();
}
#endif
