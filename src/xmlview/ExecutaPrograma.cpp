#include "xmlview/ExecutaPrograma.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

#include "database/TDM.h"
#include "platform/ui/UserInterface.h"

namespace xmlview {

void EXECUTA_PROGRAMA(TDM& dm, const std::string& programa) {
    std::string pasta = dm.ExeFolder();
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    QFileInfo arquivo(QString::fromStdString(pasta + programa));
    if (!arquivo.isFile()) {
        dm.UI().Box("ATENÇÃO", "O arquivo " + pasta + programa + " não foi encontrado!", ui::Icon::Information);
        return;
    }
    // A tool already running cannot be found and brought forward from here (its window belongs to another
    // program); a second start is left to the tool itself.
    if (!QProcess::startDetached(arquivo.absoluteFilePath(), {QStringLiteral("ok")}, arquivo.absolutePath()))
        throw std::runtime_error("O programa " + arquivo.absoluteFilePath().toStdString() + " não pôde ser iniciado");
}

}  // namespace xmlview
