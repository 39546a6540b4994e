/*
 * Every request is recorded first and then answered from the front of its own queue, so a test
 * fills the queues beforehand and reads the records afterwards. An empty queue gives a default:
 * No, no value, or no click.
 */
#include "tests/support/doubles.h"

namespace mubo::test {

Answer ScriptedDialogs::message(const std::string& text, Buttons buttons, const std::string& title)
{
    messages.push_back({text, buttons, title});
    if (whileShowing) whileShowing();
    // An Ok box uses up no entry, so the queue lines up with the other boxes alone.
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (answers.empty()) return Answer::No;
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText)
{
    inputRequests.push_back({prompt, title, defaultText});
    if (inputs.empty()) return std::nullopt;
    auto v = inputs.front();
    inputs.pop_front();
    return v;
}

std::optional<std::string> ScriptedDialogs::fileDialog(const FileDialogRequest& request)
{
    fileRequests.push_back(request);
    if (files.empty()) return std::nullopt;
    auto v = files.front();
    files.pop_front();
    return v;
}

void ScriptedDialogs::popup(MenuItem& menu)
{
    popups.push_back(menu.name());
    if (popupChoices.empty()) return;
    // Taken off the queue before the click, so a popup opened from within userClick gets the next
    // choice. A name that matches no item is used up too.
    std::string choice = popupChoices.front();
    popupChoices.pop_front();
    for (MenuItem* item : menu.items())
        if (item->name() == choice) item->userClick();
}

std::vector<std::string> ScriptedDialogs::texts() const
{
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

} // namespace mubo::test
