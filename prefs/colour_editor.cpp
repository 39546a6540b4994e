#include "shell/form1.h"
namespace mubo {
void Form1::enterColourEditor() {}
void Form1::sliderChange() {}
void Form1::acceptClick() {}
void Form1::cancelClick() {}
}
