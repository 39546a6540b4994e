#include "platform/text_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mubo;

// What is stored stays readable where it was put, however much comes after
// it: texts of every size, from empty to several blocks long.
TEST(TextStore, StoredTextsStayWhereTheyAreAsMoreIsStored)
{
    TextStore store;
    std::vector<std::string> texts;
    std::vector<std::string_view> views;
    for (std::size_t i = 0; i < 5000; ++i) {
        const std::size_t size = i % 500 == 7 ? 200000 + i : i % 97; // now and then a text longer than a block
        texts.push_back(std::string(size, static_cast<char>('a' + i % 26)) + std::to_string(i));
        views.push_back(store.store(texts.back()));
    }
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(views[i], texts[i]) << i;
        bytes += texts[i].size();
    }
    EXPECT_EQ(store.held(), bytes);
    EXPECT_TRUE(store.store("").empty());
    store.clear();
    EXPECT_EQ(store.held(), 0u);
    EXPECT_EQ(store.store("after emptying"), "after emptying");
}
