#include "shell/form1.h"
namespace mubo {
void Form1::preferencesClick() {}
void Form1::check3Click() {}
void Form1::drive1Change() {}
void Form1::option4Click() {}
void Form1::list5Click() {}
void Form1::command5Click() {}
void Form1::command16Click() {}
void Form1::closesettings() {}
}
