#include "shell/form1.h"
namespace mubo {
void Form1::scanClick() {}
void Form1::scandrives() {}
void Form1::findsubfolder(const std::string&) {}
}
