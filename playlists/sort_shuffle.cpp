#include "shell/form1.h"

namespace mubo {

void Form1::sortFinalList()
{
    if (List4.count() > List6.count()) List6.takeEntriesOf(List4);
    List4.clear();
    List8.clear();
    List8.addEntriesOf(List6);
    copyEntries(List8, List4);
    showFinalList(List4);
}

// Even positions first, then odd ones: a fixed interleave, no random source.
void Form1::shuffleFinalList()
{
    if (List4.count() < List6.count()) copyEntries(List6, List4);
    List6.clear();
    for (int start : {0, 1})
        for (int i = start; i < List4.count(); i += 2) List6.addEntryOf(List4, i);
    copyEntries(List6, List4);
    showFinalList(List6);
}

} // namespace mubo
