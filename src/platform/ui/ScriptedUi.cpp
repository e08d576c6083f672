/*
 * Stands in for the screen by writing down what it is asked to show and taking replies from the
 * front of queues filled beforehand. The three file dialogs share one queue, so their answers must
 * be queued in the order the dialogs open, whatever their kind.
 */
#include "UserInterface.h"

namespace ui {

namespace {
class ScriptedWait : public WaitWindow {
public:
    explicit ScriptedWait(std::vector<std::string>& steps) : steps_(steps) {}
    void SetStep(const std::string& text) override { steps_.push_back(text); }
    void SetDetail(const std::string&) override {}

private:
    std::vector<std::string>& steps_;
};
}  // namespace

Button ScriptedUi::Show(const Message& m) {
    shown.push_back(m);
    if (answers.empty()) return m.defaultButton;
    Button b = answers.front();
    answers.erase(answers.begin());
    return b;
}

std::unique_ptr<WaitWindow> ScriptedUi::Wait(const std::string& step) {
    waitSteps.push_back(step);
    // Later steps go into the same list by reference, so the window must not outlive this object.
    return std::make_unique<ScriptedWait>(waitSteps);
}

std::string ScriptedUi::NextFile() {
    if (files.empty()) return {};
    std::string f = files.front();
    files.erase(files.begin());
    return f;
}

std::string ScriptedUi::OpenFile(const std::string&, const std::string&, const std::string&) { return NextFile(); }
std::string ScriptedUi::SaveFile(const std::string&, const std::string&, const std::string&, const std::string&) {
    return NextFile();
}
std::string ScriptedUi::ChooseFolder(const std::string&, const std::string&) { return NextFile(); }

}  // namespace ui
