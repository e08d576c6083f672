// The frame of the program: a side bar of commands, a status bar with the clock, and room for one working
// window at a time, opened through ABRE_FORMULARIO.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/PrincipalAudesp.h"
#include "platform/ui/qt/Processos.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QToolBox;
class TDM;

class TFrmPrincipalAudesp : public QMainWindow {
public:
    // Creates the window: caption, status bar, chart load (the first database access opens the connection).
    TFrmPrincipalAudesp(TDM& dm, const std::string& executavel);
    ~TFrmPrincipalAudesp() override;

    // How a working window is made: given the frame, it returns the new window.
    using Fabrica = std::function<QWidget*(QWidget* frame)>;
    // The working windows by their command ("Config. Iniciais", "Planejamento", "Mov. Contabeis",
    // "Contas Anuais"); a command without a window says so when pressed. Later windows register here.
    void REGISTRA_FORMULARIO(const std::string& comando, Fabrica fabrica);
    // Opens the working window of a command in place of the current one. Returns it (null when the command has
    // no window yet).
    QWidget* ABRE_FORMULARIO(const std::string& comando);
    // The modal XML viewer opened by "Abrir Arq. XML" (without one the button says so).
    void REGISTRA_VISUALIZADOR(std::function<void(QWidget*)> abre) { visualizador_ = std::move(abre); }

    // The working window open now, if any.
    QWidget* FormularioAtivo() const;
    // "Sair" / "Fechar".
    void BTNSAIRClick();
    // The buttons a monthly run disables while it runs: "Config. Iniciais", "Planejamento", "Mov. Contabeis",
    // and the commands that would close the running window ("Contas Anuais", "Abrir Arq. XML", "Sair"/"Fechar").
    void HABILITA_BOTOES(bool habilitados);

    PrincipalAudesp& Motor() { return motor_; }

    // The launcher of the collector and of the sibling programs (EXECUTA_PROGRAMA).
    ui::Lancador Abre_Arq;

protected:
    void showEvent(QShowEvent* e) override;
    // The program does not end while its working window refuses to close (a generation in progress).
    void closeEvent(QCloseEvent* e) override;

private:
    // Closes the working window; false when it refused (a generation in progress).
    bool FECHA_FORMULARIO();
    void COMANDO(const std::string& comando);
    void ABRE_COLETOR(bool producao);
    void ABRE_SITE(const std::string& chave);
    void AtualizaRelogio();

    TDM& dm_;
    PrincipalAudesp motor_;
    bool mostrado_ = false;
    std::map<std::string, Fabrica> fabricas_;
    std::function<void(QWidget*)> visualizador_;
    QMdiArea* frame_ = nullptr;
    QMdiSubWindow* ativo_ = nullptr;
    QPushButton* BTNSAIR = nullptr;
    QPushButton *BTNCONFIG = nullptr, *BTNPLANEJAMENTO = nullptr, *BTNMOVIMENTOS = nullptr;
    QPushButton *SpeedButton4 = nullptr, *SpeedButton1 = nullptr;
    QLabel *StatusAno = nullptr, *Relogio = nullptr, *StatusCliente = nullptr, *StatusVersao = nullptr;
};

// The program's start-up after the data module exists: the main window (the first database access), the
// package-information window when asked for, and the first show. Null when the program must end before its
// message loop (missing database, outdated script).
std::unique_ptr<TFrmPrincipalAudesp> INICIA_PROGRAMA(TDM& dm, const std::string& executavel, bool design);
