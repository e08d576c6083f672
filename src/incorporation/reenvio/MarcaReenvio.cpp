/*
 * Marks register rows for resending by writing a month to their REENVIO column, and clears those
 * marks. Two sides work alike: ReenvioProprio on the entity's own tables, where a status goes to
 * TIPOREENVIO as well, and ReenvioCarregado on the ADP_CAD tables, where only the month is
 * written. On both, the chosen position in a list of registers selects the table, COMBOTIPOChange
 * opens the rows marked for the chosen month, and the marking and removing methods run an UPDATE.
 * The month is written differently on each side, "3" for own registers and "03" for loaded ones,
 * and a value in the wrong form would not be found by the list. PesquisaAdpCad searches a loaded
 * table by one of its columns.
 */
#include "incorporation/reenvio/MarcaReenvio.h"

#include <map>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace reenvio {

using data::Trim;

// ---- own registers --------------------------------------------------------------------------------------

const std::vector<CadastroProprio>& CADASTROS_PROPRIOS() {
    // The position here is the value of COMBOTIPO. Each entry has two key lists paired by
    // position: the columns in the table, then the names the list query gives them. For VINCODIGO,
    // Remover reads GRUPO and CODIGO from the current row, and they are compared with VINGRUPO and
    // VINCODIGO; a key left out of the query or renamed there must be changed in both. The last
    // text is appended to the UPDATE that marks the whole register, so it is either empty or a
    // complete WHERE clause with its leading space.
    static const std::vector<CadastroProprio> tipos{
        {"CADASTRO DE FORNECEDORES",
         "DESFOR",
         "SELECT CODIF AS CODIGO, INSMF AS CPF_CNPJ, NOME, REENVIO AS REF, TIPOREENVIO AS STATUS FROM DESFOR "
         "WHERE REENVIO = :MES ORDER BY CODIF",
         {"CODIF"},
         {"CODIGO"},
         "Deseja adicionar todo o cadastro de Fornecedor com o status ",
         ""},
        {"CADASTRO DE CONTRATOS",
         "CONTRATOS",
         "SELECT CODIGO, OBJETO, VALCON, REENVIO, TIPOREENVIO AS STATUS FROM CONTRATOS WHERE REENVIO = :MES "
         "ORDER BY CODIGO",
         {"CODIGO"},
         {"CODIGO"},
         "Deseja adicionar todo o cadastro de Contratos com o status ",
         ""},
        {"CADASTRO DE CONVÊNIOS",
         "CADCONV",
         "SELECT CONVENIO, SUBSTRING(ESPECIF FROM 1 FOR 60) AS \"ESPECIFICAÇÃO\", VALOR, REENVIO, "
         "TIPOREENVIO AS STATUS FROM CADCONV WHERE REENVIO = :MES ORDER BY CONVENIO",
         {"CONVENIO"},
         {"CONVENIO"},
         "Deseja adicionar todo o cadastro de Convênios com o status ",
         ""},
        {"CÓDIGOS DE APLICAÇÃO",
         "VINCODIGO",
         "SELECT V.VINGRUPO AS GRUPO, G.VINGRUPONOME AS NOME_GRUPO, V.VINCODIGO AS CODIGO, "
         "V.VINCODIGONOME AS NOME_CODIGO, V.TIPOREENVIO AS STATUS FROM VINCODIGO V "
         "LEFT JOIN VINGRUPO G ON G.VINGRUPO = V.VINGRUPO WHERE V.REENVIO = :MES "
         "ORDER BY V.VINGRUPO, V.VINCODIGO",
         {"VINGRUPO", "VINCODIGO"},
         {"GRUPO", "CODIGO"},
         "Deseja adicionar todo o cadastro de Código de Aplicação com o status ",
         ""},
        {"DOMÍCILIO BANCÁRIO",
         "DESCON",
         "SELECT D.CONTA, D.RECUR, D.BALCO_TCE, P.TITCO, D.TIPOREENVIO AS STATUS FROM DESCON D "
         "LEFT JOIN CONPLA_TCE P ON P.BALCO = D.BALCO_TCE WHERE D.REENVIO = :MES ORDER BY D.CONTA",
         {"CONTA"},
         {"CONTA"},
         "Deseja adicionar todo o cadastro das Contas Bancárias com o status ",
         ""},
        {"HISTÓRICO DE EMPENHOS",
         "DESPES",
         "SELECT NEMPG AS EMPENHO, PKEMP, TPEM, SUBSTRING(PRODU FROM 1 FOR 60) AS HISTORICO, DATAE AS DATA, "
         "VADEM AS VALOR, TIPOREENVIO AS STATUS FROM DESPES WHERE REENVIO = :MES ORDER BY NEMPG",
         {"PKEMP"},
         {"PKEMP"},
         "Deseja adicionar todo o cadastro de Histórico de Empenho com o status ",
         // Only the budget commitments the monthly file sends: an amount, not a return ("RD"), and a
         // budget line of its own (not extra-budgetary).
         " WHERE VADEM > 0 AND COALESCE(TPEM, '') <> 'RD' AND EXISTS (SELECT 1 FROM DESDIS D "
         "WHERE D.FICHA = DESPES.FICHA AND D.EXTRA = 'N')"},
        {"ADITAMENTOS DE CONTRATO",
         "CONTRATOSADITAMENTO",
         "SELECT CONTRATO, DTLAN, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO, VALOR, REENVIO, "
         "TIPOREENVIO AS STATUS FROM CONTRATOSADITAMENTO WHERE REENVIO = :MES ORDER BY CONTRATO",
         {"CONTRATO", "DTLAN"},
         {"CONTRATO", "DTLAN"},
         "Deseja adicionar todo o cadastro de Aditamento de Contratos com o status ",
         ""},
        {"ADITAMENTOS DE CONVÊNIO",
         "CADCONVADITAMENTO",
         "SELECT CONVENIO, DTLAN, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO, VALOR, REENVIO, "
         "TIPOREENVIO AS STATUS FROM CADCONVADITAMENTO WHERE REENVIO = :MES ORDER BY CONVENIO",
         {"CONVENIO", "DTLAN"},
         {"CONVENIO", "DTLAN"},
         "Deseja adicionar todo o cadastro de Aditamento de Convênios com o status ",
         ""},
    };
    return tipos;
}

const std::vector<std::string>& MESES_PROPRIOS() {
    // Position 0 is January, so the month number is the position plus one.
    static const std::vector<std::string> meses{"Janeiro",  "Fevereiro", "Março",    "Abril",
                                                "Maio",     "Junho",     "Julho",    "Agosto",
                                                "Setembro", "Outubro",   "Novembro", "Dezembro"};
    return meses;
}

// Status 1 is a change; every other value gives INCLUSAO. The same index picks the wording from
// STATUS_REENVIO in the question of Adicionar, so the two must stay in step.
std::string TIPOREENVIO(int status) { return status == 1 ? "ALTERACAO" : "INCLUSAO"; }

namespace {

// The month of an own register's mark: the number without a leading zero, as the monthly builder compares it.
std::string MesProprio(int mes) { return std::to_string(mes); }

// Returns the WHERE clause for one row and adds its values to p as K0, K1 and so on. For
// CONTRATOSADITAMENTO the result is " WHERE CONTRATO = :K0 AND DTLAN = :K1". Column names come
// from the fixed list above and values are bound, so no value becomes part of the SQL text.
std::string CondicaoChave(const CadastroProprio& c, std::map<std::string, fb::Value>& p,
                          const std::vector<fb::Value>& chave) {
    std::string onde;
    for (size_t i = 0; i < c.chave.size(); ++i) {
        std::string nome = "K" + std::to_string(i);
        onde += (i ? " AND " : " WHERE ") + std::string(c.chave[i]) + " = :" + nome;
        // A key part that was not supplied is bound as NULL. In SQL an equality with NULL is never
        // true, so an incomplete key changes no row instead of widening the update.
        p[nome] = i < chave.size() ? chave[i] : fb::Value{fb::Null{}};
    }
    return onde;
}

}  // namespace

ReenvioProprio::ReenvioProprio(TDM& dm) : cdsQuery("cdsQuery", &dm.Conexao), dm_(dm) {}

// Closes the list and empties the status text before checking the choices, so an incomplete choice
// shows nothing rather than the rows of the previous one. With March chosen, RzMes is 2 and the
// query gets "3".
void ReenvioProprio::COMBOTIPOChange() {
    cdsQuery.Close();
    StatusBar.clear();
    const auto& tipos = CADASTROS_PROPRIOS();
    if (RzMes < 0 || RzMes >= 12 || COMBOTIPO < 0 || COMBOTIPO >= static_cast<int>(tipos.size())) return;
    cdsQuery.SetCommandText(tipos[static_cast<size_t>(COMBOTIPO)].lista);
    cdsQuery.ClearParams();
    cdsQuery.SetParam("MES", MesProprio(RzMes + 1));
    cdsQuery.Open();
    AtualizaStatus();
}

void ReenvioProprio::AtualizaStatus() { StatusBar = TEXTO_MARCADOS_REENVIO(cdsQuery.RecordCount()); }

// Checks month, register and status in that order and returns the control to focus at the first
// one missing. With CkAdiciona set it marks the whole register after a question; otherwise
// consulta supplies the key of one row, in the order of the entry's key columns. No key means
// nothing is marked.
Foco ReenvioProprio::Adicionar(
    const std::function<std::optional<std::vector<fb::Value>>(const CadastroProprio&)>& consulta) {
    auto& tela = dm_.UI();
    if (RzMes < 0) {
        tela.Dialog("Selecione um Mês de Referência antes de adicionar um registro!", ui::Icon::Information);
        return Foco::Mes;
    }
    if (COMBOTIPO < 0) {
        tela.Dialog("Selecione um Tipo de Cadastro antes de adicionar um registro!", ui::Icon::Information);
        return Foco::Tipo;
    }
    if (cbTipo < 0) {
        tela.Dialog("Selecione o Status do Reenvio antes de adicionar um registro!", ui::Icon::Information);
        return Foco::Tipo;
    }
    const CadastroProprio& c = CADASTROS_PROPRIOS()[static_cast<size_t>(COMBOTIPO)];
    if (CkAdiciona) {
        std::string pergunta = std::string(c.pergunta) + STATUS_REENVIO[static_cast<size_t>(cbTipo)] + "?";
        // "No" is the default button, and any answer but "Yes" leaves before the update and before
        // the list is read again.
        if (tela.Box("Atenção", pergunta, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
            return Foco::Nenhum;
        MarcaTodos(COMBOTIPO, RzMes + 1, TIPOREENVIO(cbTipo));
    } else if (auto chave = consulta(c)) {
        Marca(COMBOTIPO, RzMes + 1, TIPOREENVIO(cbTipo), *chave);
    }
    // Reads the list again, so newly marked rows and their count appear at once.
    COMBOTIPOChange();
    return Foco::Nenhum;
}

// Removes the mark of the current row or of the whole register, as the user chooses. Closing the
// question or choosing to cancel changes nothing.
Foco ReenvioProprio::Remover() {
    auto& tela = dm_.UI();
    if (COMBOTIPO < 0) {
        tela.Dialog("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!", ui::Icon::Information);
        return Foco::Tipo;
    }
    ui::Message m{ui::Kind::Box,
                  "Vivado 2010",
                  "Selecione uma das opções..." + std::string(48, ' '),
                  ui::Icon::Question,
                  ui::Yes | ui::No | ui::Cancel,
                  ui::Cancel,
                  {},
                  {{ui::Yes, "Remover Todos"}, {ui::No, "Remover &Seleção"}, {ui::Cancel, "&Cancelar"}}};
    ui::Button b = tela.Show(m);
    if (b != ui::Yes && b != ui::No) return Foco::Nenhum;
    // Without a current row (an empty or closed list) nothing is changed, whichever button was pressed.
    if (!cdsQuery.Active() || cdsQuery.IsEmpty()) return Foco::Nenhum;
    const CadastroProprio& c = CADASTROS_PROPRIOS()[static_cast<size_t>(COMBOTIPO)];
    std::vector<fb::Value> chave;
    // The key is taken under the names of the list query, in the same order as the table's key
    // columns, because Remove pairs them by position. Keeping them as values preserves types such
    // as the date in DTLAN.
    for (const char* campo : c.chaveLista) chave.push_back(cdsQuery[campo].AsValue());
    // A row whose first key column is blank is not acted on, and this also stops the removal of
    // all marks.
    if (Trim(cdsQuery[c.chaveLista[0]].AsString()).empty()) return Foco::Nenhum;
    if (b == ui::Yes)
        RemoveTodos(COMBOTIPO);
    else
        Remove(COMBOTIPO, chave);
    COMBOTIPOChange();
    return Foco::Nenhum;
}

// Marks the whole register, or the part the entry's last text admits; for DESPES that is the
// filter on amount, type and budget line. A row holds a single month, so a mark for another month
// is replaced.
void ReenvioProprio::MarcaTodos(int tipo, int mes, const std::string& status) {
    const CadastroProprio& c = CADASTROS_PROPRIOS().at(static_cast<size_t>(tipo));
    dm_.Conexao.Execute(
        std::string("UPDATE ") + c.tabela + " SET REENVIO = :MES, TIPOREENVIO = :STATUS" + c.todos,
        {{"MES", MesProprio(mes)}, {"STATUS", status}});
}

// Marks one row. Month and status are placed in the map first and CondicaoChave adds the key parts
// to it, so one map serves both halves of the statement.
void ReenvioProprio::Marca(int tipo, int mes, const std::string& status,
                           const std::vector<fb::Value>& chave) {
    const CadastroProprio& c = CADASTROS_PROPRIOS().at(static_cast<size_t>(tipo));
    std::map<std::string, fb::Value> p{{"MES", MesProprio(mes)}, {"STATUS", status}};
    std::string onde = CondicaoChave(c, p, chave);
    dm_.Conexao.Execute(
        std::string("UPDATE ") + c.tabela + " SET REENVIO = :MES, TIPOREENVIO = :STATUS" + onde, p);
}

// Clears the marks of every month, not just those of the month in the list, since the statement
// has no month condition. For DESFOR the update is limited to rows that carry a mark.
void ReenvioProprio::RemoveTodos(int tipo) {
    const CadastroProprio& c = CADASTROS_PROPRIOS().at(static_cast<size_t>(tipo));
    std::string sql = std::string("UPDATE ") + c.tabela + " SET REENVIO = NULL, TIPOREENVIO = NULL";
    if (std::string(c.tabela) == "DESFOR") sql += " WHERE REENVIO IS NOT NULL";
    dm_.Conexao.Execute(sql);
}

// Clears month and status together on the one row, whatever month it was marked for.
void ReenvioProprio::Remove(int tipo, const std::vector<fb::Value>& chave) {
    const CadastroProprio& c = CADASTROS_PROPRIOS().at(static_cast<size_t>(tipo));
    std::map<std::string, fb::Value> p;
    std::string onde = CondicaoChave(c, p, chave);
    dm_.Conexao.Execute(std::string("UPDATE ") + c.tabela + " SET REENVIO = NULL, TIPOREENVIO = NULL" + onde,
                        p);
}

// ---- registers other entities delivered -----------------------------------------------------------------

const std::vector<CadastroCarregado>& CADASTROS_CARREGADOS() {
    // The positions differ from those of the own registers because of the generic registration in
    // second place: contracts are 1 there and 2 here. An index from one list must not be used with
    // the other.
    static const std::vector<CadastroCarregado> tipos{
        {"CADASTRO DE FORNECEDORES", "ADP_CAD_FORNECEDOR"},
        {"CADASTRO DE INSCRIÇÃO GENÉRICA", "ADP_CAD_GENERICA"},
        {"CADASTRO DE CONTRATOS", "ADP_CAD_CONTRATOINICIAL"},
        {"CADASTRO DE CONVÊNIOS", "ADP_CAD_CONVENIOINICIAL"},
        {"CÓDIGOS DE APLICAÇÃO", "ADP_CAD_APLICACAO"},
        {"DOMÍCILIO BANCÁRIO", "ADP_CAD_BANCARIO"},
        {"HISTÓRICO DE EMPENHOS", "ADP_CAD_HISTORICO"},
        {"ADITAMENTOS DE CONTRATO", "ADP_CAD_ADCONTRATO"},
        {"ADITAMENTOS DE CONVÊNIO", "ADP_CAD_ADCONVENIO"},
    };
    return tipos;
}

const std::vector<std::string>& MESES_CARREGADOS() {
    // Built once, on first use, from the twelve names plus the closing as position 12. That is why
    // COMBOTIPOChange on this side accepts indexes up to 12, one more than on the own side.
    static const std::vector<std::string> meses = [] {
        std::vector<std::string> m = MESES_PROPRIOS();
        m.push_back("Encerramento");
        return m;
    }();
    return meses;
}

// Turns a position into the two-digit month: 0 gives "01", 8 gives "09", 9 gives "10" and the
// closing, 12, gives "13".
std::string CODIGO_MES(int indice) {
    int mes = indice + 1;
    return (mes < 10 ? "0" : "") + std::to_string(mes);
}

// Reads the table's column names from Firebird's catalogue, leaving out the control columns named
// in the query. The catalogue pads names with blanks, hence the trimming.
PesquisaAdpCad::PesquisaAdpCad(TDM& dm, std::string tabela) : dm_(dm), tabela_(std::move(tabela)) {
    // The empty first entry stands for no column chosen; Localizar skips it when it checks a name.
    campos_.push_back("");
    data::DataSet ds("RDB", &dm_.Conexao);
    ds.SetCommandText(
        "SELECT TRIM(RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :TABELA "
        "AND TRIM(RDB$FIELD_NAME) NOT IN ('REENVIO', 'MES', 'EXERC', 'ENTIDADE_AUDESP', 'OPERACAO') "
        "ORDER BY RDB$FIELD_NAME");
    // Uses the member, because the parameter was moved from in the initializer list.
    ds.SetParam("TABELA", tabela_);
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) campos_.push_back(Trim(ds["CAMPO"].AsString()));
    ds.Close();
}

// Opens ds with the rows whose column contains the text, or with the whole table when the column
// is not in the list or the text is blank. The dataset belongs to the caller and is closed and
// stripped of old parameters first, since the second query has none.
void PesquisaAdpCad::Localizar(data::DataSet& ds, const std::string& campo, const std::string& texto) const {
    bool conhecido = false;
    for (size_t i = 1; i < campos_.size(); ++i) conhecido = conhecido || campos_[i] == campo;
    ds.Close();
    ds.ClearParams();
    if (conhecido && !Trim(texto).empty()) {
        // The column comes from the catalogue's list, never from the edit: quoted, it can only name itself.
        std::string identificador = "\"";
        // A quote inside the name is doubled, as SQL requires in a quoted identifier. Quoting also
        // makes the name case-sensitive, which fits because it is spelled as in the catalogue.
        for (char ch : campo) identificador += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        identificador += "\"";
        ds.SetCommandText("SELECT * FROM " + tabela_ + " WHERE " + identificador +
                          " LIKE :TEXTO ORDER BY EXERC, MES");
        // The text is bound as typed, with its outer blanks; the trimming above only decides
        // whether there is anything to search for. LIKE still treats % and _ inside it as
        // wildcards.
        ds.SetParam("TEXTO", "%" + texto + "%");
    } else {
        ds.SetCommandText("SELECT * FROM " + tabela_ + " ORDER BY EXERC, MES");
    }
    ds.Open();
}

ReenvioCarregado::ReenvioCarregado(TDM& dm) : CdsAux("CdsAux", &dm.Conexao), dm_(dm) {}

// Returns before closing anything when a choice is missing, so the previous list and TABELA stay,
// unlike on the own side. Marca and Remover use the TABELA set here, so this has to run before
// them.
void ReenvioCarregado::COMBOTIPOChange() {
    const auto& tipos = CADASTROS_CARREGADOS();
    if (RzMes < 0 || RzMes >= 13 || COMBOTIPO < 0 || COMBOTIPO >= static_cast<int>(tipos.size())) return;
    CdsAux.Close();
    TABELA = tipos[static_cast<size_t>(COMBOTIPO)].tabela;
    CdsAux.SetCommandText("SELECT * FROM " + TABELA + " WHERE REENVIO = :MES ORDER BY EXERC, MES");
    CdsAux.ClearParams();
    CdsAux.SetParam("MES", CODIGO_MES(RzMes));
    CdsAux.Open();
}

// Only checks the choices and names the control to focus; Foco::Nenhum means adding may go on.
// Marking is left to Marca once a row is known, and no status is asked for on this side.
Foco ReenvioCarregado::ConfereAdicionar() {
    auto& tela = dm_.UI();
    if (RzMes < 0) {
        tela.Dialog("Selecione um Mês de Referência Antes de Adicionar um Registro!", ui::Icon::Information);
        return Foco::Mes;
    }
    if (COMBOTIPO < 0) {
        tela.Dialog("Selecione um Tipo de Cadastro Antes de Adicionar um Registro!", ui::Icon::Information);
        return Foco::Tipo;
    }
    return Foco::Nenhum;
}

// Does nothing until COMBOTIPOChange has set a table and a month is chosen. CODIGO alone
// identifies the row here, and the open list does not show the change until Atualiza runs.
void ReenvioCarregado::Marca(int64_t codigo) {
    if (TABELA.empty() || RzMes < 0) return;
    dm_.Conexao.Execute("UPDATE " + TABELA + " SET REENVIO = :MES WHERE CODIGO = :CODIGO",
                        {{"MES", CODIGO_MES(RzMes)}, {"CODIGO", codigo}});
}

// Refreshes only an open list, so it can be called before a register has been chosen.
void ReenvioCarregado::Atualiza() {
    if (CdsAux.Active()) CdsAux.Refresh();
}

// Unmarks the current row of the list without asking; an empty or closed list has no such row. The
// refresh afterwards takes it out of the list, which holds marked rows only.
void ReenvioCarregado::Remover() {
    if (!CdsAux.Active() || CdsAux.IsEmpty()) return;
    dm_.Conexao.Execute("UPDATE " + TABELA + " SET REENVIO = NULL WHERE CODIGO = :CODIGO",
                        {{"CODIGO", CdsAux["CODIGO"].AsInteger()}});
    Atualiza();
}

}  // namespace reenvio
