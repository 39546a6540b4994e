/*
 * Ties the events of the preferences panel and the colour editor to Form1's handlers; the lambdas
 * capture this, so the form must outlive its connections.
 */
#include "shell/form1.h"

namespace mubo {

void Form1::connectPrefs()
{
    Preferences.click.connect([this] { preferencesClick(); });
    Check3.click.connect([this] { check3Click(); });
    Drive1.change.connect([this] { drive1Change(); });
    Option4.click.connect([this] { option4Click(); });
    List5.click.connect([this] { list5Click(); });
    // A double click runs the same handler, which just chooses Option5 if a drive is ticked, so a
    // repeated call changes nothing more.
    List5.dblClick.connect([this] { list5Click(); });
    Command5.click.connect([this] { command5Click(); });
    Command16.click.connect([this] { command16Click(); });

    // Every value notification recolours, and so does a mouse press over a slider.
    for (Slider* slider : {&Slider1, &Slider2, &Slider3}) {
        slider->change.connect([this] { sliderChange(); });
        slider->mouseDown.connect([this](MouseButton, double, double) { sliderChange(); });
    }
    accept.click.connect([this] { acceptClick(); });
    cancel.click.connect([this] { cancelClick(); });
}

} // namespace mubo
