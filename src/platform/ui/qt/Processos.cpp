/*
 * Starts other programs and reports failure in two ways: Inicia throws with the reason, while
 * EXECUTA_PROGRAMA and ABRE_ENDERECO tell the user in a message box. EXECUTA_PROGRAMA looks for an
 * open window first and then starts a file through the launcher, whose exceptions it lets through
 * to its caller. ABRE_ENDERECO picks a browser and watches its start for a limited time while
 * window events keep running.
 */
#include "platform/ui/qt/Processos.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <stdexcept>

#include "platform/ui/UserInterface.h"

namespace ui {

void Lancador::Inicia(const std::string& arquivo, const std::vector<std::string>& argumentos,
                      const std::string& pasta) const {
    QString nome = QString::fromStdString(arquivo);
    QFileInfo info(nome);
    // A bare name is looked for in the system's PATH; a path is started as it is.
    const bool caminho = nome.contains('/');
    QString programa = caminho ? info.absoluteFilePath() : QStandardPaths::findExecutable(nome);
    // An empty folder means the program's own for a path and the current one for a bare name:
    // /opt/a/prog runs in /opt/a.
    QString onde = pasta.empty() ? (caminho ? info.absolutePath() : QDir::currentPath()) : QString::fromStdString(pasta);
    auto falha = [&](const std::string& motivo) {
        return std::runtime_error("Não foi possível iniciar o programa " + arquivo + ": " + motivo + ".");
    };
    // The checks run ahead of the start so that the message can name the cause. The folder test
    // precedes the permission test because folders normally carry the execute bit and would pass
    // it.
    if (programa.isEmpty() || !QFileInfo::exists(programa))
        throw falha(caminho ? "o arquivo não existe" : "o programa não foi encontrado no sistema");
    if (QFileInfo(programa).isDir()) throw falha("o caminho é uma pasta");
    if (!QFileInfo(programa).isExecutable()) throw falha("o arquivo não tem permissão de execução");
    if (!QFileInfo(onde).isDir()) throw falha("a pasta " + onde.toStdString() + " não existe");
    QProcess processo;
    processo.setProgram(programa);
    for (const std::string& a : argumentos) processo.setArguments(processo.arguments() << QString::fromStdString(a));
    processo.setWorkingDirectory(onde);
    // Detached, so the program outlives this local QProcess.
    if (!processo.startDetached()) throw falha(processo.errorString().toStdString());
}

namespace {
QWidget* JanelaDaClasse(const std::string& classe) {
    QString k = QString::fromStdString(classe);
    QString semT = k.startsWith('T') ? k.mid(1) : k;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Windows without an object name are passed over even when their class matches. TFrmX
        // finds a window named TFrmX or FrmX, or a named one whose C++ class is TFrmX.
        if (w->objectName().isEmpty()) continue;
        if (w->objectName() == k || w->objectName() == semT || k == w->metaObject()->className()) return w;
    }
    return nullptr;
}
}  // namespace

void EXECUTA_PROGRAMA(UserInterface& tela, const Lancador& abreArq, const std::string& pastaExe,
                      const std::string& programa, const std::string& classe) {
    if (QWidget* w = JanelaDaClasse(classe)) {
        if (!w->isVisible()) w->showMaximized();
        w->raise();
        w->activateWindow();
        return;
    }
    std::string pasta = pastaExe;
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    // The suite's Windows programs cannot run here; a native build beside this program, named without
    // ".exe", is started in their place.
    QString nome = QString::fromStdString(programa);
    if (nome.endsWith(".exe", Qt::CaseInsensitive)) {
        // quental.exe loses its last four characters and is looked for as quental; a folder of
        // that name does not count.
        std::string nativo = pasta + nome.chopped(4).toStdString();
        if (QFileInfo(QString::fromStdString(nativo)).isFile()) {
            abreArq.Inicia(nativo, {"ok"}, pastaExe);
            return;
        }
        tela.Box("ATENÇÃO", "O programa " + programa + " é um programa do Windows e não está disponível neste sistema.",
                 Icon::Information);
        return;
    }
    std::string arquivo = pasta + programa;
    if (QFileInfo::exists(QString::fromStdString(arquivo))) {
        abreArq.Inicia(arquivo, {"ok"}, pastaExe);
        return;
    }
    tela.Box("ATENÇÃO", "O arquivo " + pasta + programa + " não foi encontrado!", Icon::Information);
}

namespace {
// The first program found of those that open a web address; empty when there is none.
QString Navegador() {
    QStringList candidatos{"xdg-open"};
    candidatos += qEnvironmentVariable("BROWSER").split(':', Qt::SkipEmptyParts);
    candidatos += {"x-www-browser", "sensible-browser"};
    for (const QString& c : candidatos) {
        // A name not found in the PATH gives an empty path, which fails the test below, so the
        // next candidate is tried.
        QFileInfo programa(c.contains('/') ? c : QStandardPaths::findExecutable(c));
        if (programa.isFile() && programa.isExecutable()) return programa.absoluteFilePath();
    }
    return {};
}
}  // namespace

void ABRE_ENDERECO(UserInterface& tela, const std::string& endereco, std::chrono::milliseconds espera) {
    auto recusa = [&](const std::string& motivo) {
        tela.Box("ATENÇÃO",
                 "Não foi possível abrir o endereço " + endereco + ", pois " + motivo +
                     ".\rPara consultar a página, digite o endereço em um navegador.",
                 Icon::Information);
    };
    const QString programa = Navegador();
    if (programa.isEmpty()) {
        recusa("nenhum navegador de internet foi encontrado neste computador");
        return;
    }
    // Through a shell that waits for it: when the wait is over only the shell is ended, and the browser it
    // started goes on.
    QProcess processo;
    processo.setProgram("/bin/sh");
    // The shell waits for the browser and ends with its exit code, which the last test of this
    // function reads. The quotes keep the address a single argument, even with blanks in it.
    processo.setArguments({"-c", "\"$0\" \"$1\" & wait $!", programa, QString::fromStdString(endereco)});
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start();
    processo.waitForStarted();
    QElapsedTimer relogio;
    relogio.start();
    // If the shell did not start, the loop is skipped and the error test after it tells the user.
    while (processo.state() != QProcess::NotRunning) {
        if (relogio.hasExpired(espera.count())) {
            // A browser still running at the deadline counts as opened, so nothing is reported.
            processo.kill();
            processo.waitForFinished();
            return;
        }
        // Waiting in slices of 50 ms keeps the windows responsive: about 100 rounds at most in the
        // default 5 seconds.
        processo.waitForFinished(50);
        tela.ProcessMessages();
    }
    if (processo.error() == QProcess::FailedToStart || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0)
        recusa("o sistema não conseguiu abri-lo no navegador de internet");
}

}  // namespace ui
