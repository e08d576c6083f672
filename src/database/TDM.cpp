/*
 * Holds the program's two database connections and the datasets the rest of the program shares,
 * and guards their writes. The constructor only installs handlers, statements and field lists; the
 * BeforeConnect handlers read zunt.ini afresh and fill the connection parameters, and the one of
 * Conexao first tests the exercise file and afterwards derives the schema names from the year.
 * Handlers on the datasets bring post and apply errors to the user. Gravacao objects nest in one
 * transaction: the outermost starts and ends it, and inner ones report a failure through
 * transacaoComFalha_, which makes the outermost roll back.
 */
#include "database/TDM.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "database/Caminhos.h"
#include "database/Conexao.h"
#include "database/TrataErros.h"
#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

using data::DataSet;
using data::FieldDef;
using data::FieldType;
using data::ReconcileAction;
using data::UpdateError;

namespace {

// Strips spaces only, so tabs and line ends stay; a text of nothing but spaces becomes empty.
// Flags read from CHAR columns come padded with spaces and need this before they are compared.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void Campos(DataSet& ds, std::initializer_list<FieldDef> defs) {
    for (auto& d : defs) ds.AddField(d);
}

FieldDef Inteiro(const char* n) { return {n, FieldType::Integer}; }
FieldDef Texto(const char* n, int size = 0) { return {n, FieldType::String, size}; }
FieldDef Real(const char* n) { return {n, FieldType::Float}; }

}  // namespace

TDM::TDM(std::string exeFolder, ui::UserInterface& ui)
    : QrCliente("QrCliente"), CdsCliente("CdsCliente"), qrAtualiza("qrAtualiza"), QrAtualiza2("QrAtualiza2"),
      SQL("SQL"), SqlGeral("SqlGeral"), QrGeral("QrGeral"), QrAux("QrAux"), QRAUX2("QRAUX2"), qraux3("qraux3"),
      CdsAux("CdsAux"), CdsAux2("CdsAux2"), CdsAux3("CdsAux3"), CdsProg("CdsProg"), CdsLdo("CdsLdo"),
      CdsTabela("CdsTabela"), CdsTabAnt("CdsTabAnt"), CdsConjunto("CdsConjunto"), CdsRetornaEnt("CdsRetornaEnt"),
      CdsConpla_Tce("CdsConpla_Tce"), CdsCatec("CdsCatec"), CdsElemento("CdsElemento"), CdsEntidade("CdsEntidade"),
      CDS_UO("CDS_UO"), CDS_UE("CDS_UE"), QrBalcoRec("QrBalcoRec"), QrBalcoDes("QrBalcoDes"), Qrb("Qrb"),
      cdsRecente("cdsRecente"), CdsDescontos("CdsDescontos"), CdsRecorc("CdsRecorc"), cdsLogo("cdsLogo"),
      CdsPrograma("CdsPrograma"), CdsMetasPPA("CdsMetasPPA"), CdsAcao("CdsAcao"), CdsDadosAcao("CdsDadosAcao"),
      CdsReceita("CdsReceita"), Sumario("Sumario"), CdsTempPPA("CdsTempPPA"), CdsTempDadosAcao("CdsTempDadosAcao"),
      exeFolder_(std::move(exeFolder)),
      ui_(ui) {
    // The process writes numbers with "." as decimal separator (data/Values: FloatText and ToText).
    Conexao.BeforeConnect = [this](data::Database&) { ConexaoBeforeConnect(); };
    // The previous exercise's database: with year 2024 this opens ZUNT2023.FDB in the folder of
    // kind "BA". Params is replaced as a whole, so the database path has to be set after it.
    ConexaoAnt.BeforeConnect = [this](data::Database& db) {
        int ano = std::atoi(LE_ZUNT_INI(exeFolder_).ano.c_str());
        db.Params = PARAMETROS_CONEXAO(exeFolder_);
        db.Params.database = CAMINHO_ARQUIVOS(exeFolder_, "BA") + "ZUNT" + std::to_string(ano - 1) + ".FDB";
    };
    // Runs last because the handlers it installs capture this object and use its connections and
    // ui_; it opens no dataset.
    ConfiguraDatasets();
}

TDM::~TDM() {
    // Nothing is committed on the way out. A connection the server already closed (the process was asked to
    // end) cannot fail the exit. Whatever the close throws, of whatever type (the client library has exception
    // types of its own, which are no std::exception), stays here: a destructor that lets it through ends the
    // process with terminate.
    for (data::Database* db : {&Conexao, &ConexaoAnt}) {
        // The try stands inside the loop so that a failure on the first connection still lets the
        // second one close.
        try {
            db->Close();
        } catch (...) {
        }
    }
}

// ----------------------------------------------------------------------------------------------------------
// Connection set-up

void TDM::MONTA_NOMES_XSD(const std::string& ano) {
    // Two years are in play: y is the exercise, y1 the year after it. With "2024" the monthly
    // accounts become AUDESP_CONTASCONTABEIS_2024_A, while the balance sheets become
    // AUDESP_BALANCOS_2025_A. Only the last four names below take y1.
    std::string y = ano, y1;
    try {
        y1 = std::to_string(std::stoi(ano) + 1);
    } catch (...) {
        // A year that is not a number leaves both years equal instead of stopping the connection
        // set-up.
        y1 = ano;
    }
    // The three initial planning names exist from 2007 on; for earlier years, and for a year that
    // is not a number (atoi gives 0), they are empty texts.
    bool iniciais = std::atoi(ano.c_str()) > 2006;
    auto nome = [&](const char* doc, const std::string& year) { return "AUDESP_" + std::string(doc) + "_" + year + "_A"; };
    XSD_PPA_INICIAL = iniciais ? nome("PPA_INICIAL", y) : "";
    XSD_LDO_INICIAL = iniciais ? nome("LDO_INICIAL", y) : "";
    XSD_LOA_INICIAL = iniciais ? nome("LOA_INICIAL", y) : "";
    XSD_PPA_ATUALIZADO = nome("PPA_ATUALIZADO", y);
    XSD_LDO_ATUALIZADA = nome("LDO_ATUALIZADA", y);
    XSD_LOA_ATUALIZADA = nome("LOA_ATUALIZADA", y);
    XSD_CADASTRO_PLANEJAMENTO = nome("CADASTRO_PLANEJAMENTO", y);
    XSD_CADASTROS_CONTABEIS = nome("CADASTROSCONTABEIS", y);
    XSD_CONTAS_CORRENTES = nome("CONTASCORRENTES", y);
    XSD_CONTAS_CONTABEIS = nome("CONTASCONTABEIS", y);
    XSD_CONTAS_CONTABEIS_13 = nome("CONTASCONTABEIS_13", y);
    XSD_CONTAS_CORRENTES_13 = nome("CONTASCORRENTES_13", y);
    XSD_CONTAS_CONTABEIS_14 = nome("CONTASCONTABEIS_14", y);
    XSD_CONTAS_CORRENTES_14 = nome("CONTASCORRENTES_14", y);
    XSD_CONCILIACOES_BANCARIAS = nome("CONCILIACOESBANCARIAS", y1);
    XSD_BALANCOS = nome("BALANCOS", y1);
    XSD_CONTRATOS_CONCESSAO = nome("CONTRATOSCONCESSAO", y1);
    XSD_PRECATORIOS = nome("PRECATORIOS", y1);
}

void TDM::ConexaoBeforeConnect() {
    // The connection may be about to reach another database, where the same column can have
    // another type, so the remembered forms go first.
    Colunas.Esquece();
    ConfigZunt cfg = LE_ZUNT_INI(exeFolder_);
    ANO_EXERCICIO = cfg.ano;
    std::string arquivo = "ZUNT" + ANO_EXERCICIO + ".FDB";
    std::string motivo;
    // The test uses an attachment of its own, so Conexao is untouched while the file is tried and
    // a failure leaves a reason in motivo to show. Kind "D" is turned into "B" inside the test,
    // the same folder the connection uses below.
    bool aberta = TESTA_BASE_DADOS(exeFolder_, arquivo, "D", &motivo);
    // Called whether the test succeeded or not, and before any message box, so it must not assume
    // an open database.
    if (AoTestarBase) AoTestarBase();
    if (!aberta) {
        // A file that is there but does not open (in use by a program that holds it alone, damaged, without
        // rights) is not "not found": the user gets the engine's reason.
        // On a server the file cannot be looked at from here: whatever kept it from opening (the server out of
        // reach, a wrong password, a missing file) is the server's reason, which the user gets too.
        std::error_code ec;
        // Kind "D" gives the folder as this machine sees it, which is the path that can be checked
        // on disk here; the server's own path, kind "B", is the one given to the engine.
        std::string local = CAMINHO_ARQUIVOS(cfg, "D") + arquivo;
        // Three outcomes follow: server mode shows the engine's reason, a local file that exists
        // shows it too, and the rest get the plain "not found" text. An empty year falls into the
        // last case in both modes, as no file name can be built from it.
        const bool servidor = !cfg.Servidor.empty();
        if (servidor && !ANO_EXERCICIO.empty())
            ui_.Box("Erro na Base de Dados",
                    "A Base de Dados do sistema (" + CAMINHO_ARQUIVOS(cfg, "B") + arquivo +
                        ") não pôde ser aberta:\r" + motivo + "\r\rO Sistema será finalizado.",
                    ui::Icon::Error);
        else if (!servidor && !ANO_EXERCICIO.empty() && std::filesystem::is_regular_file(local, ec))
            ui_.Box("Erro na Base de Dados",
                    "A Base de Dados do sistema (" + local + ") não pôde ser aberta:\r" + motivo +
                        "\r\rO Sistema será finalizado.",
                    ui::Icon::Error);
        else
            ui_.Box("Erro na Base de Dados",
                    "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.",
                    ui::Icon::Error);
        // Terminate asks the program to end, and the Abort after it leaves the handler before
        // Params is filled.
        ui_.Terminate();
        throw data::Abort();  // no connection: the program ends
    }
    // As for the previous year, the whole Params is replaced first and the database path added
    // afterwards; the other order would lose the path.
    Conexao.Params = PARAMETROS_CONEXAO(exeFolder_);
    Conexao.Params.database = CAMINHO_ARQUIVOS(cfg, "B") + arquivo;
    // Done only after a successful test, so the schema names change together with the database
    // they belong to.
    MONTA_NOMES_XSD(ANO_EXERCICIO);
}

void TDM::RECONECTA() {
    // Has to be read before Close, which ends the transaction; afterwards there would be nothing
    // left to tell whether work was lost.
    bool perdida = Conexao.InTransaction();
    try {
        Conexao.Close();  // rolls back the transaction in progress; it is released either way
    } catch (...) {
    }
    // The failure mark belonged to the transaction that has just ended; left set, it would speak
    // about work that no longer exists.
    transacaoComFalha_ = false;
    Colunas.Esquece();
    if (perdida) {
        ui_.Box("Atenção",
                "A conexão com o banco de dados foi refeita.\rA operação em andamento não foi gravada: refaça-a.",
                ui::Icon::Warning);
    }
    // Opening runs ConexaoBeforeConnect again, so zunt.ini is read anew, the file is tested again
    // and a failure there ends in its message box and Abort.
    Conexao.Open();
}

// ----------------------------------------------------------------------------------------------------------
// Shared datasets and their handlers

void TDM::ConfiguraDatasets() {
    // The datasets that read the database. cdsRecente, the planning sets, Sumario and the
    // temporary sets are left out because they are filled in memory. CdsTabAnt starts on Conexao
    // like the others; nothing in this set-up ties a dataset to ConexaoAnt.
    for (DataSet* ds : {&QrCliente, &CdsCliente, &qrAtualiza, &QrAtualiza2, &SQL, &SqlGeral, &QrGeral, &QrAux, &QRAUX2,
                        &qraux3, &CdsAux, &CdsAux2, &CdsAux3, &CdsProg, &CdsLdo, &CdsTabela, &CdsTabAnt, &CdsConjunto,
                        &CdsRetornaEnt, &CdsConpla_Tce, &CdsCatec, &CdsElemento, &CdsEntidade, &CDS_UO, &CDS_UE,
                        &QrBalcoRec, &QrBalcoDes, &Qrb, &CdsDescontos, &CdsRecorc, &cdsLogo})
        ds->SetConnection(&Conexao);

    QrCliente.SetCommandText("SELECT * FROM CADCLI");
    CdsCliente.SetCommandText("SELECT * FROM CADCLI");
    CdsConpla_Tce.SetCommandText("SELECT * FROM CONPLA_TCE");
    CdsCatec.SetCommandText(
        "SELECT CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO,CATEC,NOME FROM  TABCATEC "
        "ORDER BY CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO");
    CdsElemento.SetCommandText("SELECT ELEMENTO,NOME FROM  TABELEMENTO ORDER BY ELEMENTO");
    // Lists only the entities used in at least one of the four tables. EXISTS keeps one row per
    // entity, where a join would repeat it for each budget line.
    CdsEntidade.SetCommandText(
        "SELECT * FROM TABEMPRESA E WHERE EXISTS (SELECT 1 FROM DESORC X WHERE X.EMPRESA = E.EMPRESA) "
        "OR EXISTS (SELECT 1 FROM DESDIS X WHERE X.EMPRESA = E.EMPRESA) "
        "OR EXISTS (SELECT 1 FROM DESCON X WHERE X.EMPRESA = E.EMPRESA) "
        "OR EXISTS (SELECT 1 FROM PPA_ACOES X WHERE X.EMPRESA = E.EMPRESA) ORDER BY E.EMPRESA");
    // UO joins the two codes: PODER "02" and ORGAO "01" give "0201". An organ appears only when
    // budget, movement, planning or journal rows use it, and movement rows in DESDIS count only
    // when EXTRA is 'N'.
    CDS_UO.SetCommandText(
        "SELECT O.PODER || O.ORGAO AS UO, O.NOME, O.CODAUDESP, O.PODER, O.ORGAO FROM TABORGAO O "
        "WHERE EXISTS (SELECT 1 FROM DESORC X WHERE X.PODER = O.PODER AND X.ORGAO = O.ORGAO) "
        "OR EXISTS (SELECT 1 FROM DESDIS X WHERE X.EXTRA = 'N' AND X.PODER = O.PODER AND X.ORGAO = O.ORGAO) "
        "OR EXISTS (SELECT 1 FROM PPA_ACOES X WHERE X.PODER = O.PODER AND X.ORGAO = O.ORGAO) "
        "OR EXISTS (SELECT 1 FROM CONDIA_TCE X WHERE X.CDPODER = O.PODER AND X.CDORGAO = O.ORGAO) "
        "ORDER BY O.PODER, O.ORGAO");
    CDS_UO.SetUpdateTable("TABORGAO");
    // Follows the rule of the organs one level down, with all three codes compared. The journal is
    // the exception: it is matched by CODLO instead of power, organ and unit.
    CDS_UE.SetCommandText(
        "SELECT U.* FROM TABUNIDADE U "
        "WHERE EXISTS (SELECT 1 FROM DESORC X WHERE X.PODER = U.PODER AND X.ORGAO = U.ORGAO AND X.UNIDADE = "
        "U.UNIDADE) "
        "OR EXISTS (SELECT 1 FROM DESDIS X WHERE X.EXTRA = 'N' AND X.PODER = U.PODER AND X.ORGAO = U.ORGAO "
        "AND X.UNIDADE = U.UNIDADE) "
        "OR EXISTS (SELECT 1 FROM PPA_ACOES X WHERE X.PODER = U.PODER AND X.ORGAO = U.ORGAO AND X.UNIDADE = "
        "U.UNIDADE) "
        "OR EXISTS (SELECT 1 FROM CONDIA_TCE X WHERE X.CODLO = U.CODLO) "
        "ORDER BY U.PODER, U.ORGAO, U.UNIDADE");
    QrBalcoRec.SetCommandText("SELECT * FROM CONPLA_TCE WHERE BALCO LIKE '4%'");
    QrBalcoDes.SetCommandText("SELECT * FROM CONPLA_TCE WHERE BALCO LIKE '3%'");
    CdsDescontos.SetCommandText("SELECT * FROM RECORC_DEDUCOES");
    // The LEFT JOINs keep a revenue line whose code has no row in a description table; its name is
    // then NULL. "ORDER BY 2" means the second column of the result, which comes from R.*, so a
    // change in the column order of RECORC changes the sorting.
    CdsRecorc.SetCommandText(
        "SELECT R.*, T.NOME AS NOMERECEITA, G.VINGRUPONOME AS NOMEVINGRUPO, V.VINCODIGONOME AS NOMEVINCODIGO, E.NOME AS NOMEEMPRESA, "
        "FG.NOME AS NOMEFONGRUPO, FC.NOME AS NOMEFONCODIGO, FI.NOME AS NOMEFONINDUSO FROM RECORC R "
        "LEFT JOIN RECTAB T ON T.CODRE = R.CODRE LEFT JOIN VINGRUPO G ON G.VINGRUPO = R.VINGRUPO "
        "LEFT JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO "
        "LEFT JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = R.FONGRUPO "
        "LEFT JOIN FONCODIGO FC ON FC.FONCODIGO = R.FONCODIGO LEFT JOIN FONINDUSO FI ON FI.FONINDUSO = R.FONINDUSO "
        "ORDER BY 2");
    // The statement reads eight tables, so the one to be written has to be named.
    CdsRecorc.SetUpdateTable("RECORC");
    cdsLogo.SetCommandText("select * from LOGO");

    // Expense classifications: the five codes are the key, NOME is written, CATEC never.
    for (const char* k : {"CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO"})
        CdsCatec.AddField({k, FieldType::String, 2, 0, false, false, data::InUpdate | data::InWhere | data::InKey});
    CdsCatec.AddField({"CATEC", FieldType::String, 12, 0, false, false, 0});
    CdsCatec.AddField({"NOME", FieldType::String, 120, 0, false, false, data::InUpdate});

    // The computed UO of CDS_UO is never written.
    CDS_UO.AddField({"UO", FieldType::String, 4, 0, false, false, 0});
    CDS_UO.AddField(Texto("NOME", 60));
    CDS_UO.AddField(Inteiro("CODAUDESP"));
    CDS_UO.AddField({"PODER", FieldType::String, 2, 0, false, false, data::InUpdate | data::InWhere | data::InKey});
    CDS_UO.AddField({"ORGAO", FieldType::String, 2, 0, false, false, data::InUpdate | data::InWhere | data::InKey});

    // Generic reconcile message: shown, and the record is skipped.
    auto generico = [this](DataSet&, const UpdateError& e) {
        // For these sets the engine's own message is shown as it came, without going through
        // TRATA_ERRO.
        ui_.Plain("Atenção: O seguinte erro ocorreu: \r\r" + e.message + "\r\r" + "Operação Cancelada !!!");
        return ReconcileAction::Skip;
    };
    for (DataSet* ds : {&QrGeral, &QrBalcoRec, &QrBalcoDes, &QRAUX2, &Qrb, &CdsRetornaEnt, &qraux3, &QrAux, &CdsEntidade,
                        &CDS_UO, &CDS_UE})
        ds->OnReconcileError = generico;
    // Through the error translation: a failed delete is cancelled, anything else kept for correction.
    auto traduzido = [this](DataSet&, const UpdateError& e) {
        TRATA_ERRO(*this, e.message);
        return e.kind == data::UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Correct;
    };
    for (DataSet* ds : {&CdsConpla_Tce, &CdsCatec, &CdsElemento, &CdsCliente}) ds->OnReconcileError = traduzido;
    // Differs from the handler before it in the answer: a failed delete is skipped like any other
    // failed change.
    auto pula = [this](DataSet&, const UpdateError& e) {
        TRATA_ERRO(*this, e.message);
        return ReconcileAction::Skip;
    };
    // Covers a failure at Post, which arrives as a bare text; failures at apply time reach pula
    // with the full UpdateError.
    auto abandona = [this](DataSet&, const std::string& erro) { TRATA_ERRO(*this, erro); };
    CdsDescontos.OnPostError = abandona;
    CdsRecorc.OnPostError = abandona;
    CdsDescontos.OnReconcileError = pula;
    CdsRecorc.OnReconcileError = pula;
    // The provider of CdsTabela translates its update errors; the error still counts in the apply result.
    CdsTabela.OnUpdateError = [this](DataSet&, const UpdateError& e) { TRATA_ERRO(*this, e.message); };

    // QrAux and CdsTabAnt get their statements from their callers. A sort order left from one
    // statement could name a field the next one does not return, so it is dropped at each close.
    QrAux.BeforeClose = [](DataSet& ds) { ds.SetIndexFieldNames(""); };
    CdsTabAnt.BeforeClose = [](DataSet& ds) { ds.SetIndexFieldNames(""); };
    // The two BALCO statements have no ORDER BY; the order comes from this index, set at each
    // opening.
    QrBalcoRec.AfterOpen = [](DataSet& ds) { ds.SetIndexFieldNames("BALCO"); };
    QrBalcoDes.AfterOpen = [](DataSet& ds) { ds.SetIndexFieldNames("BALCO"); };

    // Entities and units: no inserting; each post is written at once unless the caller holds it back (Tag).
    for (DataSet* ds : {&CdsEntidade, &CDS_UO, &CDS_UE}) ds->BeforeInsert = [](DataSet&) { throw data::Abort(); };
    CdsEntidade.AfterPost = [](DataSet& ds) {
        if (ds.Tag == 0) ds.ApplyUpdates(0);
    };
    CDS_UE.AfterPost = [](DataSet& ds) {
        if (ds.Tag == 0) ds.ApplyUpdates(0);
    };
    CDS_UO.AfterPost = [this](DataSet& ds) {
        // A caller that sets Tag holds back the unit update below as well as the write, and has to
        // see to both.
        if (ds.Tag != 0) return;
        ds.ApplyUpdates(0);
        // The organ's own unit "00" follows the organ: code 0 when the organ has one, NULL when it has none.
        std::map<std::string, data::Value> p = {{"C", data::Value()},
                                                {"P", ds["PODER"].AsString()},
                                                {"O", ds["ORGAO"].AsString()}};
        // The unit gets 0 and not the organ's own code: organ 02/01 with code 1234 sets unit
        // 02/01/00 to 0. Without this line "C" keeps the empty Value it started with, which writes
        // NULL.
        if (!ds["CODAUDESP"].IsNull()) p["C"] = int64_t(0);
        Conexao.Execute("UPDATE TABUNIDADE SET CODAUDESP = :C WHERE PODER = :P AND ORGAO = :O AND UNIDADE = '00'",
                        p);
    };

    // The recent-files list.
    cdsRecente.AddField(Texto("ARQUIVO", 255));
    cdsRecente.AddField({"DATAHORA", FieldType::DateTime});

    // The planning sets, filled and read by the planning generators. Program and action codes are texts:
    // program "0010" must stay "0010" to match the actions' PROGRAMA.
    Campos(CdsPrograma, {Inteiro("CODPROG"), Texto("PROGRAMA", 4), Inteiro("ORGAO"), Inteiro("UO"), Inteiro("UE"),
                         Texto("NOMEPROGRAMA", 100), Texto("OBJETIVO", 255), Texto("JUSTIFICATIVA", 255),
                         Real("TOTALPROG"), Texto("TIPOPROGRAMA", 1), Texto("OPERACAO", 1), Inteiro("EMPRESA"),
                         Texto("LOCAL", 6)});
    CdsPrograma.AddIndex("idxTipo", "TIPOPROGRAMA", true);
    // Made the current index at once, so the programs are read grouped by type whatever order the
    // generators add them in.
    CdsPrograma.SetIndexName("idxTipo");
    // CODPROG ties each indicator to its row in CdsPrograma.
    Campos(CdsMetasPPA, {Inteiro("CODPROG"), Texto("INDICADOR", 255), Texto("UNIDADEMEDIDA", 5), Real("INDICER"),
                         Real("INDICEF"), Real("ANO1"), Real("ANO2"), Real("ANO3"), Real("ANO4")});
    Campos(CdsAcao, {Texto("PROJATIV", 4), Texto("NOME", 100), Texto("TIPOACAO", 20), Texto("INDICADOR", 100),
                     Texto("UNIDADEMEDIDA", 5), Texto("OPERACAO", 1)});
    // Targets and amounts come in pairs, META1 with VALOR1 up to META4 with VALOR4, one pair for
    // each year of the plan. PROJATIV matches the action's row in CdsAcao.
    Campos(CdsDadosAcao, {Inteiro("ORGAO"), Inteiro("UO"), Inteiro("UE"), Texto("PROGRAMA", 4), Texto("FUNCAO", 2),
                          Texto("SUBFUNCAO", 3), Texto("PROJATIV", 4), Real("META1"), Real("VALOR1"), Real("META2"),
                          Real("VALOR2"), Real("META3"), Real("VALOR3"), Real("META4"), Real("VALOR4"),
                          Texto("FUNCIONAL", 30), Texto("OPERACAO", 1), Inteiro("CODACAO"), Inteiro("EMPRESA"),
                          Texto("UNIDORC", 6)});
    Campos(CdsReceita, {Texto("CODIGO", 20), Texto("RECEITADEDUCAO", 20), Texto("TIPO", 20), Real("ANO1"),
                        Real("ANO2"), Real("ANO3"), Real("ANO4")});
    Campos(Sumario, {Real("QTDPROGRAMAS"), Real("QTDACAO"), Real("QTDDADOSACAO"), Real("TOTALRECEITA"),
                     Real("TOTALPROGRAMA"), Real("TOTALACAO")});
    // UO and UE are texts here but whole numbers in CdsDadosAcao, so a value moved between the two
    // sets changes its type.
    Campos(CdsTempPPA, {Inteiro("ORGAO"), Texto("UO"), Texto("UE"), Texto("FUNCAO"), Texto("SUBFUNCAO"),
                        Texto("PROJATIV"), Texto("PROGRAMA"), Real("META1"), Real("META2"), Real("META3"), Real("META4"),
                        Real("ANO1"), Real("ANO2"), Real("ANO3"), Real("ANO4")});
}

// ----------------------------------------------------------------------------------------------------------
// Recent files

std::string TDM::ARQUIVO_RECENTES() { return CAMINHO_ARQUIVOS(exeFolder_, "D") + "ARQAUDESPRECENTE.XML"; }

// Puts ARQUIVO into the saved list with the present time and writes the list back. The file is
// read again at each call, so the list in memory is replaced by what was last saved.
void TDM::XML_RECENTES(const std::string& ARQUIVO) {
    std::string arquivo = ARQUIVO_RECENTES();
    cdsRecente.Close();
    // A filter left from an earlier use would hide entries from the scan below, and a hidden
    // duplicate would survive it.
    cdsRecente.ClearFilter();
    cdsRecente.SetIndexFieldNames("");
    if (!std::filesystem::exists(arquivo)) {
        // An empty list is saved first, so the load that follows finds a file on the first run
        // too.
        cdsRecente.CreateDataSet();
        cdsRecente.SaveToFile(arquivo);
    }
    cdsRecente.LoadFromFile(arquivo);
    // Every earlier entry of the same path leaves the list (exact text, compared as a value).
    cdsRecente.First();
    while (!cdsRecente.Eof()) {
        // Delete leaves the cursor on the following entry, so Next is called only when nothing was
        // deleted; calling it in both cases would jump over the second of two adjacent duplicates.
        if (cdsRecente["ARQUIVO"].AsString() == ARQUIVO) cdsRecente.Delete();
        else cdsRecente.Next();
    }
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    cdsRecente.Append();
    cdsRecente["ARQUIVO"] = ARQUIVO;
    // The C library counts years from 1900 and months from 0: tm_year 124 and tm_mon 2 are March
    // 2024. The time is the machine's local time.
    cdsRecente["DATAHORA"] = fb::Timestamp{{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
    cdsRecente.Post();
    // Folds the deletions and the new entry into the data before saving, so the file is not left
    // with pending changes.
    cdsRecente.MergeChangeLog();
    cdsRecente.SaveToFile(arquivo);
}

// With cria false this is a pure test. Otherwise the missing parent folders are created as well.
// The error_code forms are used so that a failure comes back as false instead of an exception, and
// a plain file of that name also gives false.
bool TDM::diretorio(const std::string& diret, bool cria) {
    std::error_code ec;
    if (std::filesystem::is_directory(diret, ec)) return true;
    if (!cria) return false;
    std::filesystem::create_directories(diret, ec);
    // Whether the folder is there now: a creation that failed is reported as such.
    return std::filesystem::is_directory(diret, ec);
}

// ----------------------------------------------------------------------------------------------------------
// Look-ups

std::string TDM::LOGO_RELATORIO(bool comMostra) {
    // Reopened at each call so that a changed logo is seen. The result is empty when the table has
    // no row, or when comMostra is set and MOSTRA is not "S".
    cdsLogo.Close();
    cdsLogo.Open();
    std::string logo;
    if (!cdsLogo.IsEmpty() && (!comMostra || Trim(cdsLogo["MOSTRA"].AsString()) == "S"))
        logo = cdsLogo["LOGO"].AsString();
    cdsLogo.Close();
    return logo;
}

// Returns one text chosen by campo, in upper case as written below; another campo gives an empty
// text. The values start as those of the client row, and tipo decides what replaces them: 1 looks
// up the entity codigo, 0 is the consolidated view, 2 takes codigo as a group.
std::string TDM::DADOS_ENTIDADE(const std::string& campo, int codigo, int tipo) {
    QrCliente.Close();
    QrCliente.Open();
    std::string nome = QrCliente["clnt1"].AsString(), endereco = QrCliente["endere"].AsString(),
                cnpj = QrCliente["cgc"].AsString(), enti;
    if (tipo == 1) {
        CdsRetornaEnt.Close();
        CdsRetornaEnt.SetCommandText("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
        CdsRetornaEnt.SetParam("EMPRESA", int64_t(codigo));
        CdsRetornaEnt.Open();
        if (!CdsRetornaEnt.IsEmpty()) {
            std::string mnome = Trim(CdsRetornaEnt["MNOME"].AsString());
            // MNOME has three outcomes: "T" keeps the client's data and no label, "F" takes the
            // entity's data with the label, and other values take the entity's data without it. An
            // entity named Camara with "F" gives "ENTIDADE: CAMARA". An unknown code leaves the
            // client's data.
            if (mnome != "T") {
                nome = CdsRetornaEnt["nome"].AsString();
                endereco = CdsRetornaEnt["endereco"].AsString();
                cnpj = CdsRetornaEnt["cgc"].AsString();
            }
            if (mnome == "F") enti = "ENTIDADE: " + data::UpperText(CdsRetornaEnt["NOME"].AsString());
        }
        CdsRetornaEnt.Close();
    } else if (tipo == 0) {
        enti = "CONSOLIDADO";
    } else if (tipo == 2) {
        CdsRetornaEnt.Close();
        CdsRetornaEnt.SetCommandText("SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = :GRUPO");
        CdsRetornaEnt.SetParam("GRUPO", int64_t(codigo));
        CdsRetornaEnt.Open();
        // Only the label changes for a group; name, address and CNPJ stay the client's. An unknown
        // group gives "GRUPO: " with nothing after it.
        enti = "GRUPO: " + data::UpperText(CdsRetornaEnt.IsEmpty() ? "" : CdsRetornaEnt["DESCRICAO"].AsString());
        CdsRetornaEnt.Close();
    }
    if (campo == "NOME") return nome;
    if (campo == "ENDERECO") return endereco;
    if (campo == "CNPJ") return cnpj;
    if (campo == "ENTI") return enti;
    return "";
}

bool TDM::EstadoIgual(const std::string& uf) {
    // An open QrCliente is reused, so repeated questions cost no query, but a state changed in the
    // database is seen only after the set is reopened. Without a client row the answer is false
    // for every state.
    if (!QrCliente.Active()) QrCliente.Open();
    return !QrCliente.IsEmpty() && QrCliente["EST"].AsString() == uf;
}

bool TDM::ESTADO_SP() { return EstadoIgual("SP"); }
bool TDM::ESTADO_RO() { return EstadoIgual("RO"); }

// Counts the levels as dots plus one: "0.00.000" has two dots and three levels. An empty mask
// counts as one level.
int TDM::NIVEIS_MASCARA(const std::string& mascara) {
    return 1 + static_cast<int>(std::count(mascara.begin(), mascara.end(), '.'));
}

// ----------------------------------------------------------------------------------------------------------
// Errors and settings

void TDM::AppException(std::exception_ptr e) { TRATA_EXCECAO(*this, e); }

// This and the next two read AUDESP.INI at each call, so an edited setting counts without a
// restart; a missing key gives an empty text.
std::string TDM::SITE_DOWNLOAD() {
    return ini::IniFile::Load(ini::FindFileNoCase(exeFolder_, "AUDESP.INI")).ReadString("INSTALACAO", "SITE_DOWNLOAD", "");
}

std::string TDM::CONTATO_SUPORTE() {
    return ini::IniFile::Load(ini::FindFileNoCase(exeFolder_, "AUDESP.INI")).ReadString("INSTALACAO", "CONTATO_SUPORTE", "");
}

std::string TDM::BASE_NAMESPACE() {
    return ini::IniFile::Load(ini::FindFileNoCase(exeFolder_, "AUDESP.INI")).ReadString("INSTALACAO", "NAMESPACE", "");
}

// ----------------------------------------------------------------------------------------------------------
// The writers' transaction

Gravacao::Gravacao(TDM& dm) : dm_(dm), dono_(!dm.Conexao.InTransaction()) {
    // Whoever finds no transaction running becomes its owner. A Gravacao created inside another
    // one, or inside a transaction the caller started, joins it and neither commits nor rolls
    // back.
    if (dono_) {
        dm_.Conexao.StartTransaction();
        // A mark can remain from a transaction that had no Gravacao as owner; it must not condemn
        // the new one.
        dm_.transacaoComFalha_ = false;
    }
    // Reset by inner objects too, so ERROS_GRAVACAO tells the count of the Gravacao created or
    // applied last, not a total over the nesting.
    dm_.ERROS_GRAVACAO = 0;
}

Gravacao::~Gravacao() {
    if (concluida_) return;
    // Left without concluding: something failed on the way.
    if (dono_) {
        // The destructor may run while another exception is on its way, and a second one leaving
        // it would end the process.
        try {
            dm_.Conexao.Rollback();
        } catch (...) {
        }
        dm_.transacaoComFalha_ = false;
    } else {
        // The transaction belongs to an outer level, so it is only marked; the owner's Conclui
        // then rolls everything back.
        dm_.transacaoComFalha_ = true;
    }
}

int Gravacao::Aplica(data::DataSet& ds) {
    if (!ds.Active()) return 0;
    // Posts an edit still in progress, so it has to come before ChangeCount; otherwise the record
    // being edited would not be counted.
    ds.CheckBrowseMode();
    if (ds.ChangeCount() == 0) return 0;
    int n = ds.ApplyUpdates(-1);
    // The return value is for this dataset alone, while the sum decides in Conclui. Two errors in
    // one set and one in the next return 2 and then 1, and ERROS_GRAVACAO ends at 3.
    erros_ += n;
    dm_.ERROS_GRAVACAO = erros_;
    return n;
}

bool Gravacao::Conclui() {
    // From here on the destructor leaves the transaction and the mark alone.
    concluida_ = true;
    if (!dono_) {
        // Example: an inner Gravacao with two errors sets the mark and returns false. The outer
        // one has none of its own, yet it finds the mark, rolls back and returns false as well,
        // even if its caller ignored the inner result.
        if (erros_ != 0) dm_.transacaoComFalha_ = true;
        return erros_ == 0;
    }
    bool ok = erros_ == 0 && !dm_.transacaoComFalha_;
    // Cleared once its value is in ok, before the transaction ends, so that the mark does not
    // outlive it.
    dm_.transacaoComFalha_ = false;
    if (ok) {
        dm_.Conexao.Commit();
    } else {
        dm_.Conexao.Rollback();
    }
    return ok;
}
