/*
 * Ties the file commands' controls to the Form1 members that carry them out.
 */
#include "shell/form1.h"

namespace mubo {

void Form1::connectFileops()
{
    // Two controls share one deletion handler, so both ways of asking run the same code.
    for (Event<>* deleteSelected : {&Command10.click, &ds.click})
        deleteSelected->connect([this] { command10Click(); });
    Command15.click.connect([this] { command15Click(); });
    cop.click.connect([this] { copClick(); });
    Drive2.change.connect([this] { drive2Change(); });
    Command6.click.connect([this] { command6Click(); });
    Command7.click.connect([this] { command7Click(); });
    rename.click.connect([this] { renameClick(); });
    info.click.connect([this] { infoClick(); });
}

} // namespace mubo
