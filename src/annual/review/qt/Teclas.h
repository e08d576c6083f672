// Key handling shared by the review's code and date fields: which keys reach a field that takes only digits
// and commas, and the arrows and Enter that move between the controls.
#pragma once

#include <QKeyEvent>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

namespace revisao_qt {

// What a key does in such a field: reaches it, is dropped, moves the focus (setas) or is Enter.
enum class Tecla { Passa, Descarta, Proximo, Anterior, Enter };

inline Tecla ClassificaTecla(const QKeyEvent& e, bool setas, bool colar) {
    const int k = e.key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return Tecla::Enter;
    if (setas && k == Qt::Key_Down) return Tecla::Proximo;
    if (setas && k == Qt::Key_Up) return Tecla::Anterior;
    if (k == Qt::Key_Backspace) return Tecla::Passa;
    if (e.matches(QKeySequence::Paste)) return colar ? Tecla::Passa : Tecla::Descarta;
    // Other shortcuts (copy, cut, select all) are characters the field does not take.
    if (e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return Tecla::Descarta;
    const QString t = e.text();
    if (t.isEmpty() || !t[0].isPrint()) return Tecla::Passa;  // cursor keys, Delete, Home, End
    return (t.size() == 1 && (t[0].isDigit() || t[0] == ',')) ? Tecla::Passa : Tecla::Descarta;
}

// Installed on a field: drops the keys it does not take; Enter runs `enter` (or moves to the next control
// when there is none); with setas, Down and Up move to the next and the previous control.
class FiltroNumerico : public QObject {
  public:
    FiltroNumerico(QWidget* campo, bool setas, bool colar, std::function<void()> enter = {})
        : QObject(campo), campo_(campo), setas_(setas), colar_(colar), enter_(std::move(enter)) {
        campo->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != campo_ || e->type() != QEvent::KeyPress) return false;
        switch (ClassificaTecla(*static_cast<QKeyEvent*>(e), setas_, colar_)) {
            case Tecla::Passa:
                return false;
            case Tecla::Descarta:
                return true;
            case Tecla::Proximo:
                Move(true);
                return true;
            case Tecla::Anterior:
                Move(false);
                return true;
            case Tecla::Enter:
                if (enter_)
                    enter_();
                else
                    Move(true);
                return true;
        }
        return false;
    }

  private:
    void Move(bool adiante) {
        QWidget* w = adiante ? campo_->nextInFocusChain() : campo_->previousInFocusChain();
        while (w && w != campo_ && !(w->focusPolicy() & Qt::TabFocus && w->isEnabled() && w->isVisible()))
            w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w) w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    QWidget* campo_;
    bool setas_, colar_;
    std::function<void()> enter_;
};

// Installed on a control: Enter runs `enter` and goes no further (not to a dialog's default button).
class FiltroEnter : public QObject {
  public:
    FiltroEnter(QWidget* controle, std::function<void()> enter)
        : QObject(controle), enter_(std::move(enter)) {
        controle->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        enter_();
        return true;
    }

  private:
    std::function<void()> enter_;
};

// The program's account mask ("!9.9.9.99.99.99;0;_": optional digits, the dots not stored) as a Qt input
// mask.
inline QString MascaraConta(const std::string& mascara) {
    std::string m = mascara.substr(0, mascara.find(';'));
    if (!m.empty() && m[0] == '!') m.erase(0, 1);
    for (char& c : m)
        if (c == '9') c = '0';
    return QString::fromStdString(m + ";_");
}

}  // namespace revisao_qt
