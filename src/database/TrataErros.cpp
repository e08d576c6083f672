/*
 * Turns caught exceptions and database error texts into Portuguese messages, shown through the
 * user interface of the TDM passed in. TRATA_EXCECAO sorts an exception by type: a server error
 * whose code is in kCodigos gets that table's message, while other server errors and dataset
 * errors go to ErroBase, which chooses by matching the text. MOSTRA_ERRO_GERACAO stands in front
 * of it and shows ordinary exceptions as a plain warning. TRATA_ERRO is a separate route that
 * starts from a text and may show several boxes for it. Nothing is remembered between calls, but
 * two paths do more than show a message: a lost connection calls RECONECTA and a deadlock calls
 * Terminate.
 */
#include "database/TrataErros.h"

#include <cctype>
#include <stdexcept>

#include "database/Conexao.h"
#include "database/TDM.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {

using ui::Icon;

// Changes the letters a to z and leaves other bytes alone, so the result has the same length as
// the input. Callers depend on that: they find a position in the upper-case copy and cut the
// original text there. Accented letters therefore stay in lower case.
std::string UpperAscii(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A text made of blanks alone gives an empty string; the early return also keeps npos out of the
// substr below.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

const char* kComo = "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!";

std::string Site(TDM& dm) { return "\"" + dm.SITE_DOWNLOAD() + "\""; }

// C1 to C4 are the closing advice of the structure messages: C1 for a missing field, C2 for a
// changed field type, C3 for an unknown table, C4 for an unknown column. They are functions, not
// constants, because the site comes from the TDM.
std::string C1(TDM& dm) {
    return "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VORLIS\" pelo "
           "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site " +
           Site(dm) + " - \"Downloads\".";
}
std::string C2(TDM& dm) {
    return "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site " +
           Site(dm) + " - \"Downloads\".";
}
std::string C3(TDM& dm) {
    return "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VORLIS\" pelo "
           "atualizador automático ou pela internet no site " +
           Site(dm) + " - \"Downloads\". ";
}
std::string C4(TDM& dm) {
    return "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VORLIS\" através do "
           "módulo \"atualizador automático via internet\" ou pelo site " +
           Site(dm) + " - \"Downloads\".";
}

// The three ways out for a message: a titled box for structure errors, an information dialog for
// most dataset errors, and plain text for server codes and general failures.
void Estrutura(TDM& dm, const std::string& texto) { dm.UI().Box("ERRO DE ESTRUTURA", texto, Icon::Information); }
void Dialogo(TDM& dm, const std::string& texto) { dm.UI().Dialog(texto, Icon::Information); }
void Simples(TDM& dm, const std::string& texto) { dm.UI().Plain(texto); }

// A start beyond the end gives an empty string, so a message cut short yields an empty name and
// not an exception from substr. Without a line feed the rest of the text is taken.
std::string UpToLineFeed(const std::string& s, size_t from) {
    if (from >= s.size()) return {};
    size_t lf = s.find('\n', from);
    return s.substr(from, lf == std::string::npos ? std::string::npos : lf - from);
}

// Table message T: the table is the text from its 15th character up to the first line feed.
void MensagemTabela(TDM& dm, const std::string& texto) {
    // "Table unknown" has 13 characters and its line feed is the 14th, so index 14 is where the
    // name starts: "Table unknown\nCADCLI\n..." gives CADCLI. The text must therefore begin at
    // that line, which TRATA_EXCECAO arranges for server errors.
    Estrutura(dm, "A Tabela \"" + UpToLineFeed(texto, 14) + "\" não foi encontrada no banco de dados !! \r" +
                      "Atualize a estrutura dos arquivos!!!\r" + kComo + "\r\r" + C3(dm));
}

// Column message K: the column is the text from the 8th character after the first "UNKNOWN".
void MensagemColuna(TDM& dm, const std::string& texto) {
    size_t p = UpperAscii(texto).find("UNKNOWN");
    // The 8 skips the seven letters of "unknown" and the line feed: in "Column unknown\nBLOQMSG"
    // the word is at 7 and the name starts at 15. Since the search finds the word itself, text in
    // front of it does no harm.
    std::string coluna = p == std::string::npos ? "" : UpToLineFeed(texto, p + 8);
    Estrutura(dm, "O Campo \"" + coluna + "\" não foi encontrado na tabela !! \r" + "Atualize a estrutura dos arquivos!!!\r" +
                      kComo + "\r\r" + C4(dm));
}

// The dataset is the text before "Field" less the ": " in front of it; the field is between the first pair
// of single quotes after "Field".
void PartesCampo(const std::string& t, std::string& dataset, std::string& campo) {
    // Both callers have already checked that "Field" is present, so f is a real position. For
    // "CdsLdo: Field 'ANO' not found" f is 8, the dataset becomes "CdsLdo" and the field "ANO". A
    // text that starts with "Field" gives an empty dataset.
    size_t f = t.find("Field");
    dataset = t.substr(0, f);
    if (dataset.size() >= 2 && dataset.compare(dataset.size() - 2, 2, ": ") == 0) dataset.resize(dataset.size() - 2);
    // The second search runs only when a first quote exists: npos + 1 wraps to 0 and would search
    // from the start of the text. With fewer than two quotes the field is left empty.
    size_t q1 = t.find('\'', f), q2 = q1 == std::string::npos ? q1 : t.find('\'', q1 + 1);
    campo = q2 == std::string::npos ? "" : t.substr(q1 + 1, q2 - q1 - 1);
}

// Gives two percentage fields a readable name for the range message; other names pass unchanged.
// The comparison is case-sensitive.
std::string NomeCampoFaixa(std::string campo) {
    if (campo == "PercConsumo") return "Percentual de Consumo";
    if (campo == "PercPerda") return "Percentual da Perda";
    return campo;
}

// B: an error of the dataset layer (or a server error whose code has no message of its own), by its text.
void ErroBase(TDM& dm, const std::string& t) {
    // The first matching branch wins, so order matters: the exact "Key violation" is tested before
    // the looser search for the same words further down, which also shows the original text. Most
    // tests are case-sensitive on t; those on u accept either case.
    std::string u = UpperAscii(t);
    if (Has(t, "Field") && Has(u, "NOT FOUND")) {
        std::string ds, campo;
        PartesCampo(t, ds, campo);
        Estrutura(dm, "O Campo \"" + campo + "\" não foi encontrado na tabela " + ds + "!! \r" +
                          "Atualize a estrutura dos arquivos!!!\r" + kComo + "\r\r" + C1(dm));
    } else if (Has(t, "Field") && Has(u, "IS NOT OF THE EXPECTED TYPE")) {
        std::string ds, campo;
        PartesCampo(t, ds, campo);
        Estrutura(dm, "O Tipo do Campo \"" + campo + "\" foi modificado !!  \r" + "Atualize a estrutura dos arquivos!!!\r" +
                          "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                          "\"Correção da Estrutura\"!!!\r\r" +
                          C2(dm));
    } else if (t == "Key violation") {
        Dialogo(dm, "Não foi possível inserir este Registro. Violação de Chave!!");
    } else if (t == "Master has detail records. Cannot delete or modify.") {
        Dialogo(dm, "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e tente novamente...");
    } else if (Has(t, "a valid date") || Has(t, "não é uma data válida")) {
        // The dataset layer says it in Portuguese; the platform's English text is the older form.
        Dialogo(dm, "Data inválida, favor redigitá-la.");
    } else if (Has(t, "must have a value")) {
        size_t must = t.find("must have a value");
        // Takes what stands between the six characters of "Field " and the blank before "must". In
        // "Field 'NOME' must have a value" must is 13, so six characters are taken: 'NOME' with
        // its quotes. The check for more than 7 keeps the unsigned subtraction from wrapping.
        std::string parte = must > 7 ? t.substr(6, must - 1 - 6) : "";
        Dialogo(dm, "O Campo " + parte + " deve ser preenchido!!");
    } else if (Has(t, "Record locked by another user")) {
        Dialogo(dm, "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde.");
    } else if (t == "Record/Key deleted") {
        Dialogo(dm, "Este registro foi excluído por outro usuário!!");
    } else if (Has(t, "Field value required")) {
        size_t p = t.find("Field: ");
        Dialogo(dm, "O Campo " + (p == std::string::npos ? "" : t.substr(p + 7)) + " deve ser preenchido!!");
    } else if (t == "Cannot perform this operation on a closed dataset") {
        Dialogo(dm, "Um Arquivo utilizado por esta janela não está Aberto!!");
    } else if (Has(t, "There is no default printer currently selected")) {
        Dialogo(dm, "ATENÇÃO! Não existe impressora instala ou definida como padrão.");
    } else if (Has(t, "Table does not exist")) {
        size_t p = t.find("File: ");
        Dialogo(dm, "O Arquivo não existe. -> " + (p == std::string::npos ? "" : t.substr(p + 6)));
    } else if (Has(t, "Dataset not in edit or insert mode")) {
        Dialogo(dm, "O Arquivo não está em modo edição ou inserção!!");
    } else if (Has(t, "Cannot focus a disable")) {
        Dialogo(dm, "Não é possível focar uma janela invisível ou inexistente!!");
    } else if (Has(t, "empty dataset")) {
        Dialogo(dm, "Operação inválida em uma tabela vazia!!");
    } else if (Has(t, "Circular datalinks are not")) {
        Dialogo(dm, "Ocorreu um Circular Datalink!!");
    } else if (Has(t, "is not a valid floating point") || Has(t, "não é um valor decimal válido") ||
               Has(t, "não é um valor numérico válido")) {
        Dialogo(dm, "Número inválido favor redigitá-lo!");
    } else if (Has(t, "Key violation")) {
        Dialogo(dm, "Violação de chave primária! Código já existe! Verifique! \r" + t);
    } else if (Has(t, "Invalid input value.")) {
        Dialogo(dm, "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior");
    } else if (Has(t, "is not a valid value for field")) {
        // Worked example: "150 is not a valid value for field 'PercPerda'. The allowed range is 0
        // to 100" gives valor 150, campo PercPerda, baixo 0 and alto 100. The 30 and the 20 used
        // below are the lengths of the two searched phrases and must change with them.
        size_t a = t.find("is not a valid value for field");
        size_t b = t.find("The allowed range is");
        std::string valor = Trim(t.substr(0, a)), campo, baixo, alto;
        std::string meio = t.substr(a + 30, b == std::string::npos ? std::string::npos : b - a - 30);
        campo = Trim(meio);
        // The full stop goes first: the closing quote is the last character only once the stop is
        // gone, and the next line needs quotes at both ends to strip them.
        if (!campo.empty() && campo.back() == '.') campo.pop_back();
        if (campo.size() >= 2 && campo.front() == '\'' && campo.back() == '\'') campo = campo.substr(1, campo.size() - 2);
        size_t to = t.find("to");
        // Without the range sentence both limits stay empty and the message is still shown.
        if (b != std::string::npos) {
            size_t r0 = b + 20;
            baixo = Trim(to != std::string::npos && to > r0 ? t.substr(r0, to - r0) : t.substr(r0));
            alto = to != std::string::npos ? Trim(t.substr(to + 2)) : "";
        }
        Dialogo(dm, "O Valor Informado de: <" + valor + "%> é Inválido!!  O Valor do Campo  <" + NomeCampoFaixa(campo) +
                        ">  deve estar entre  <" + baixo + ">  e  <" + alto + "%>");
    } else if (Has(u, "TABLE UNKNOWN")) {
        MensagemTabela(dm, t);
    } else if (Has(u, "COLUMN UNKNOWN")) {
        MensagemColuna(dm, t);
    } else if (Has(u, "UNABLE TO COMPLETE")) {
        // The user is told before the reconnection starts. RECONECTA rolls back a transaction in
        // progress, so the caller's unsaved work is gone when this returns.
        Simples(dm, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + t);
        dm.RECONECTA();
    } else if (!t.empty()) {
        // An unrecognised text is shown as it came; an empty one shows nothing.
        Dialogo(dm, t);
    }
}

struct CodigoMensagem {
    intptr_t code;
    const char* message;
    // When true, the server's own text is added straight after the message, so such messages carry
    // their own trailing blank if one is wanted.
    bool withText;
};

// The server's codes with a message of their own; the support contact is appended to 335544404.
const CodigoMensagem kCodigos[] = {
    {335544321, "Expressão numérica inválida ou string truncada. Contate Suporte", false},
    {335544324, "Endereço inválido para o Banco de dados. Conexão não está Ativa", true},
    {335544346, "Tabelas de Sistema Corrompidas", false},
    {335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", false},
    {335544375,
     "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r(*) O "
     "Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo ativado na "
     "inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo",
     false},
    {335544402, "Internal ERROR. ", true},
    {335544415, "Internal ERROR. ", true},
    {335544404, "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate ", false},
    {335544451, "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro Usuário", false},
    {335544466, "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos", false},
    {335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", true},
    {335544517, "Exceção encontrata no banco de dados. ", true},
    {335544531, "Voce não pode entrar com um Registro NULO.", false},
    {335544665, "Chave Primária já existente. Regitro não pode ser duplicado", false},
    {335544676, "Falta de Memória no Servidor Interbase", false},
    {335544706, "O Nome do Servidor não foi Encontrado ", true},
    {335544721, "O servidor de rede selecionado no SetupServer não foi encontrado ", true},
    {335544722, "Erro na Conexão de Rede Local ", true},
    {335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", false},
    {335544741,
     "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade selecionada "
     "ou tente mais tarde.",
     false},
    {335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", false},
    {335544753, "Usuário Já Existente no Interbase", false},
    {335544754, "Erro Adicionando Usuário", false},
    {335544755, "Erro Modificando dados do Usuário", false},
    {335544756, "Erro deletando Usuário do Servidor Interbase", false},
};

}  // namespace

// Lets TRATA_EXCECAO choose between the table and the text matching before anything is shown.
bool CODIGO_MAPEADO(intptr_t code) {
    for (auto& c : kCodigos)
        if (c.code == code) return true;
    return false;
}

// Shows the message of the first row with this code and answers true. For a code outside the table
// it shows nothing and answers false, leaving the error to the caller.
bool TRATA_ERRO_INTERBASE(TDM& dm, const fb::Error& e) {
    for (auto& c : kCodigos) {
        if (c.code != e.Code()) continue;
        std::string m = c.message;
        if (c.withText) m += e.Text();
        // This message ends in "contate ", so the contact completes the sentence. It is read at
        // run time and cannot be part of the constant table.
        if (c.code == 335544404) m += dm.CONTATO_SUPORTE();
        Simples(dm, m);
        return true;
    }
    return false;
}

// Cuts from pos up to and including the next double quote, or to the end if there is none. With
// pos at FK_ in `constraint "FK_ACAO" on table` the result is a line feed and `FK_ACAO"`: the
// opening quote lies before pos. A pos beyond the text, npos included, gives the line feed alone.
std::string EXTRAI_DETALHE_ERRO(size_t pos, const std::string& texto) {
    if (pos >= texto.size()) return "\n";
    size_t q = texto.find('"', pos);
    return "\n" + texto.substr(pos, q == std::string::npos ? std::string::npos : q - pos + 1);
}

// The tests are independent, not a chain, so a text naming both an FK_ and a PK_ shows two boxes.
// The general box at the end appears when none of them showed anything. The answer is true in
// every case.
bool TRATA_ERRO(TDM& dm, const std::string& texto) {
    std::string u = UpperAscii(texto);
    auto caixa = [&](const std::string& m) { dm.UI().Box("Erro", m, Icon::Error); };
    bool mostrou = false;
    if (Has(u, "DEADLOCK")) {
        dm.UI().Box("Atenção",
                    "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre "
                    "em contato com seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do "
                    "problema: \r" +
                        texto,
                    Icon::Warning);
        // Requested after the box, so that the user has the description of the problem before the
        // program ends.
        dm.UI().Terminate();
        mostrou = true;
    }
    if (Has(u, "VALOR_MENOR_ANULADO")) {
        // The position comes from the upper-case copy but the detail is cut from the original,
        // which keeps the name as the server wrote it.
        caixa("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
              "anulação! \rA Operação será cancelada.\r\r Checagem:" +
              EXTRAI_DETALHE_ERRO(u.find("VALOR_MENOR_ANULADO"), texto));
        mostrou = true;
    }
    if (Has(u, "FK_")) {
        caixa("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
              "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:" +
              EXTRAI_DETALHE_ERRO(u.find("FK_"), texto));
        mostrou = true;
    }
    if (Has(u, "UNIQUE INDEX") || Has(u, "PK_")) {
        caixa("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r" + u);
        mostrou = true;
    }
    if (Has(u, "MUST HAVE A VALUE")) {
        caixa("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");
        mostrou = true;
    }
    if (Has(u, "COLUMN UNKNOWN")) {
        caixa("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
              "VORLIS...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:" +
              u);
        mostrou = true;
    }
    // Set when the look-up of the lock details fails; it forces the general box at the end even if
    // an earlier test already showed one.
    bool falhou7 = false;
    // The lower-case ç, ã and ó are needed: UpperAscii does not change accented letters, so fully
    // upper-case phrases would not match.
    if (Has(u, "OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!") || Has(u, "FALHA CATASTRóFICA")) {
        // A connection of its own: the shared one's transaction may be the one that failed.
        try {
            fb::ConnectParams p = PARAMETROS_CONEXAO(dm.ExeFolder());
            p.database = BASE_EXERCICIO(dm.ExeFolder());
            fb::Attachment att = fb::Attachment::Connect(p);
            fb::Transaction t = att.Start();
            fb::Statement st = att.Prepare(t, "SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI");
            fb::Cursor c = st.Open(t);
            std::vector<fb::Value> row;
            bool tem = c.Fetch(row);
            c.Close();
            // The transaction only read, so rolling back loses nothing. The connection is closed
            // before a box is shown; the messages below use the values already fetched into row.
            t.Rollback();
            att.Close();
            // tem is tested first because row has no usable value when CADCLI is empty. Trim lets
            // a padded "S " count as S. Without an active lock the original text is shown alone.
            if (tem && Trim(data::ToText(row[0])) == "S") {
                caixa("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação "
                      "será cancelada.\r\rUsuário responsável pelo bloqueio: " +
                      data::ToText(row[1]) + "\r" + "Mensagem do usuário: " + data::ToText(row[2]) + "\r\r" + "Erro:" +
                      texto);
            } else {
                caixa(texto);
            }
            mostrou = true;
        } catch (...) {
            // The look-up's own error is dropped so that it does not replace the one being
            // reported.
            falhou7 = true;
        }
    }
    if (!mostrou || falhou7) caixa("Ocorreram Problemas...\r" + texto);
    return true;
}

// Rethrows the exception to sort it by type. Database, dataset and non-standard exceptions, and
// texts about an unknown table or column, go on to TRATA_EXCECAO. Other standard exceptions show
// their bare text as a warning; a std::invalid_argument thus gets no "Data ou Número Inválido"
// prefix here.
void MOSTRA_ERRO_GERACAO(TDM& dm, std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const fb::Error&) {
        TRATA_EXCECAO(dm, e);
    } catch (const data::DataSetError&) {
        TRATA_EXCECAO(dm, e);
    } catch (const std::exception& x) {
        const std::string u = UpperAscii(x.what());
        if (Has(u, "TABLE UNKNOWN") || Has(u, "COLUMN UNKNOWN"))
            TRATA_EXCECAO(dm, e);
        else
            dm.UI().Box("Atenção", x.what(), Icon::Warning);
    } catch (...) {
        TRATA_EXCECAO(dm, e);
    }
}

// e must hold an exception, since rethrowing a null pointer is undefined. The first handler that
// fits is taken, so the specific types have to stay above std::exception.
void TRATA_EXCECAO(TDM& dm, std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const data::Abort&) {
        // a handler stopped the operation on purpose: nothing to show
    } catch (const fb::Error& x) {
        if (CODIGO_MAPEADO(x.Code())) {
            // The result can be ignored: the code was just found in the same table, so a message
            // is shown.
            TRATA_ERRO_INTERBASE(dm, x);
        } else {
            // The server puts the unknown table or column on the line after its "... unknown" line; the
            // structure messages take the name from there, so the text starts at that line.
            std::string t = x.Text();
            std::string u = UpperAscii(t);
            for (const char* what : {"TABLE UNKNOWN", "COLUMN UNKNOWN"}) {
                size_t p = u.find(what);
                if (p != std::string::npos) {
                    // Goes back to the line feed before the match. "Dynamic SQL Error\nTable
                    // unknown\nCADCLI" becomes "Table unknown\nCADCLI", which puts the name at
                    // index 14 as MensagemTabela expects. When the match is on the first line, the
                    // text is kept from its start.
                    size_t line = t.rfind('\n', p);
                    t = t.substr(line == std::string::npos ? 0 : line + 1);
                    // Must stop here: t is now shorter, so positions found in u no longer fit it.
                    break;
                }
            }
            ErroBase(dm, t);
        }
    } catch (const data::DataSetError& x) {
        ErroBase(dm, x.what());
    } catch (const data::ConversionError& x) {
        Simples(dm, std::string("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                "permitida! O seguinte Erro Ocorreu:") +
                        x.what());
    } catch (const std::invalid_argument& x) {
        // std::stoi and std::stod throw this type for text that is not a number. Their
        // std::out_of_range is a different type and falls to the general handler below.
        Simples(dm, std::string("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                "permitida! O seguinte Erro Ocorreu:") +
                        x.what());
    } catch (const std::exception& x) {
        std::string t = x.what(), u = UpperAscii(t);
        if (Has(u, "TABLE UNKNOWN")) MensagemTabela(dm, t);
        else if (Has(u, "COLUMN UNKNOWN")) MensagemColuna(dm, t);
        else Simples(dm, "O seguinte erro ocorreu.\rErro:" + t);
    } catch (...) {
        // An exception outside std::exception offers no text to read, so the label stands alone.
        Simples(dm, "O seguinte erro ocorreu.\rErro:");
    }
}
