// What the engines and the data module ask of the screen: message boxes, the wait window, file dialogs,
// processing pending events and ending the program. The Qt windows implement it; tests script it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };

enum Button : unsigned { Ok = 1, Cancel = 2, Yes = 4, No = 8, Abort = 16, Retry = 32, Ignore = 64 };

// How the box is put up: a plain message (the platform's simple box, the program's title), a message dialog
// (its title is the kind of the icon, unless it is given one) or a message box with a title of its own.
enum class Kind { Plain, Dialog, Box };

struct Message {
    Kind kind = Kind::Box;
    std::string title;
    std::string text;  // "\r" breaks lines, as the program's texts are written
    Icon icon = Icon::None;
    unsigned buttons = Ok;
    Button defaultButton = Ok;
    std::string details;  // the server's own text, shown behind the message
    // Captions of their own for some buttons ("&CONTA" on Yes, for example); the others keep the platform's.
    std::vector<std::pair<Button, std::string>> buttonTexts = {};
};

class WaitWindow {
public:
    virtual ~WaitWindow() = default;
    virtual void SetStep(const std::string& text) = 0;    // Label1
    virtual void SetDetail(const std::string& text) = 0;  // label_detalhe
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Shows a modal message and returns the button pressed.
    virtual Button Show(const Message& m) = 0;

    Button Plain(const std::string& text) { return Show({Kind::Plain, "", text, Icon::None, Ok, Ok, {}}); }
    Button Box(const std::string& title, const std::string& text, Icon icon, unsigned buttons = Ok,
               Button def = Ok) {
        return Show({Kind::Box, title, text, icon, buttons, def, {}});
    }
    Button Dialog(const std::string& text, Icon icon, unsigned buttons = Ok, Button def = Ok) {
        return Show({Kind::Dialog, "", text, icon, buttons, def, {}});
    }

    // The wait window: shown while the returned object lives.
    virtual std::unique_ptr<WaitWindow> Wait(const std::string& step) = 0;

    // Lets pending window events run (long loops call it per row).
    virtual void ProcessMessages() = 0;

    // Ends the program once the event being handled returns.
    virtual void Terminate() = 0;
    virtual bool Terminating() const = 0;

    // File dialogs; an empty result means the user cancelled.
    virtual std::string OpenFile(const std::string& title, const std::string& filter,
                                 const std::string& folder) = 0;
    virtual std::string SaveFile(const std::string& title, const std::string& filter,
                                 const std::string& folder, const std::string& name) = 0;
    virtual std::string ChooseFolder(const std::string& title, const std::string& folder) = 0;
};

// The scripted screen of the tests: records every message and wait step, answers from a queue.
class ScriptedUi : public UserInterface {
public:
    std::vector<Message> shown;
    std::vector<std::string> waitSteps;
    std::vector<Button> answers;    // answered in order; when empty, the default button is pressed
    std::vector<std::string> files; // answers of the file dialogs, in order; when empty, "" (cancelled)
    bool terminated = false;
    int processed = 0;

    Button Show(const Message& m) override;
    std::unique_ptr<WaitWindow> Wait(const std::string& step) override;
    void ProcessMessages() override { ++processed; }
    void Terminate() override { terminated = true; }
    bool Terminating() const override { return terminated; }
    std::string OpenFile(const std::string&, const std::string&, const std::string&) override;
    std::string SaveFile(const std::string&, const std::string&, const std::string&,
                         const std::string&) override;
    std::string ChooseFolder(const std::string&, const std::string&) override;

    const Message& Last() const { return shown.back(); }

private:
    std::string NextFile();
};

}  // namespace ui
