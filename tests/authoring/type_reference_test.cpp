// The component reference says for every field what it does, and for a restoration which key and threshold
// each of its lists and slots reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.hpp"
#include "game/components.hpp"
#include "authoring/type_reference.hpp"

namespace ts {
namespace {

TEST(TypeReference, EveryFieldSaysWhatItDoes)
{
    Registry registry;
    register_components(registry);
    for (const TypeInfo* t : registry.types()) {
        const std::string text = type_reference(*t, registry);
        for (const FieldInfo& f : t->fields) {
            SCOPED_TRACE(t->name + "." + f.name);
            const std::string row = "| `" + f.name + "` |";
            const std::size_t at = text.find(row);
            ASSERT_NE(at, std::string::npos);
            const std::string line = text.substr(at, text.find('\n', at) - at);
            // | field | kind | set by | default | what it does | role |
            std::vector<std::string> cells;
            for (std::size_t from = 1, bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
                cells.push_back(line.substr(from, bar - from));
            ASSERT_EQ(cells.size(), 6u) << line;
            EXPECT_NE(cells[4].find_first_not_of(' '), std::string::npos) << line;
        }
    }
}

TEST(TypeReference, RestorationsSayWhichKeyAndThresholdTheyRead)
{
    Registry registry;
    register_components(registry);
    const std::string wc1 = type_reference(*registry.find("SaveWc1"), registry);
    EXPECT_NE(wc1.find("| `EnableObjects` | object list | scene | [] | shown once \"KeySave2\" is above 20 |"),
              std::string::npos)
        << wc1;
    EXPECT_NE(wc1.find("item 2's slot: shown while \"KeySave2\" is 20, hidden once it is above 20"), std::string::npos);
    EXPECT_NE(wc1.find("item 3's slot: shown while \"KeySave\" is 30, hidden once it is above 30"), std::string::npos);
    const std::string room2 = type_reference(*registry.find("SaveRoom2"), registry);
    EXPECT_NE(room2.find("item 8's slot: shown while \"KeySave\" (not \"KeySave8\") is 80"), std::string::npos);
}

} // namespace
} // namespace ts
