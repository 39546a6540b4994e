#include "shell/form1.h"
namespace mubo {
void Form1::display() {}
void Form1::list2ItemCheck(int) {}
void Form1::selectAllArtists() {}
void Form1::deselectAllArtists() {}
void Form1::list2MouseDown(MouseButton) {}
void Form1::list1MouseDown(MouseButton) {}
}
