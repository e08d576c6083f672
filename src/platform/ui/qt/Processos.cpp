#include "platform/ui/qt/Processos.h"

#include <QApplication>
#include <QDir>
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
    QString onde = pasta.empty() ? (caminho ? info.absolutePath() : QDir::currentPath()) : QString::fromStdString(pasta);
    auto falha = [&](const std::string& motivo) {
        return std::runtime_error("Não foi possível iniciar o programa " + arquivo + ": " + motivo + ".");
    };
    if (programa.isEmpty() || !QFileInfo::exists(programa))
        throw falha(caminho ? "o arquivo não existe" : "o programa não foi encontrado no sistema");
    if (QFileInfo(programa).isDir()) throw falha("o caminho é uma pasta");
    if (!QFileInfo(programa).isExecutable()) throw falha("o arquivo não tem permissão de execução");
    if (!QFileInfo(onde).isDir()) throw falha("a pasta " + onde.toStdString() + " não existe");
    QProcess processo;
    processo.setProgram(programa);
    for (const std::string& a : argumentos) processo.setArguments(processo.arguments() << QString::fromStdString(a));
    processo.setWorkingDirectory(onde);
    if (!processo.startDetached()) throw falha(processo.errorString().toStdString());
}

namespace {
QWidget* JanelaDaClasse(const std::string& classe) {
    QString k = QString::fromStdString(classe);
    QString semT = k.startsWith('T') ? k.mid(1) : k;
    for (QWidget* w : QApplication::topLevelWidgets()) {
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

}  // namespace ui
