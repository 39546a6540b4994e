#include "shell/form1.h"
namespace mubo {
void Form1::sodfClick() {}
void Form1::command17Click() {}
void Form1::command18Click() {}
}
