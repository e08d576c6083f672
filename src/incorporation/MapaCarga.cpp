/*
 * Holds the tables that tell the entity-file loader which element of a record goes to which
 * database column, and the small text conversions that go with them. Builder functions assemble
 * the record maps from shared groups of rows. Each of the three file families has an accessor that
 * builds its map on the first call and keeps it for the life of the program. A record is then
 * found by its element name, and the pointer returned leads straight into those kept tables. The
 * conversions at the end are independent of the tables and hold no state; they report text they
 * can't read by throwing data::ConversionError.
 */
#include "incorporation/MapaCarga.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "monthly/TabelasContaCorrente.h"
#include "platform/data/DataSet.h"

namespace carga {
namespace {

using G = Guarda;

// ---- the nine registers of a Cadastros Contábeis file ---------------------------------------------------

const char* kIdentificacoes = "GEN:CNPJ|GEN:CPF|GEN:IDENTIFICACAOESPECIAL|GEN:INSCRICAOGENERICA";

// One row list serves both additive registers, so their tables must have the same columns. In
// ADP_CAD_ADCONTRATO too, the number and year from GEN:NUMERO and GEN:ANO go to NUMEROCONVENIO and
// ANOCONVENIO; renaming a column here affects both tables.
std::vector<LinhaMapa> Aditivo() {
    return {
        {"NUMEROTERMO", "", "NUMEROTERMO"},
        {"ANOEMISSAO", "", "ANOEMISSAO"},
        {"GEN:NUMERO", "", "NUMEROCONVENIO"},
        {"GEN:ANO", "", "ANOCONVENIO"},
        {"DESCRICAOALTERACAO", "", "DESCRICAOALTERACAO", G::Corte255},
        {"DATAASSINATURA", "", "DATAASSINATURA"},
        {"OPERACAOCADASTRO", "", "OPERACAO"},
    };
}

// An element name may stand in several rows of one register. In the historic register GEN:NUMERO
// goes to NUMERO or to NUMEROCONTRATO, and only the second field (NUMEROEMPENHO or NUMEROCONTRATO)
// tells the two apart. A new row for a repeated name therefore needs a condition that excludes the
// existing ones.
std::vector<MapaRegistro> Cadastros() {
    // Fills in what the nine registers have in common: the family, a kind number of 0 (numbers
    // belong to Contas Correntes alone) and the flag before the rows. What differs, soTexto
    // included, is passed by each entry.
    auto c = [](const char* elemento, const char* tabela, const char* passo, bool soTexto,
                std::vector<LinhaMapa> linhas) {
        // The row list arrives by value and is moved on, so building the map doesn't copy it a
        // second time.
        return MapaRegistro{Familia::Cadastros, 0, elemento, tabela, passo, soTexto, true, std::move(linhas)};
    };
    // In the first register two spellings feed the same columns, and the spelling itself is data:
    // CODIGOAPLICACAOFIXO gives its text to FIXO and "N" to FUNDEB, CODIGOAPLICACAOFIXOFUNDEB
    // gives its text to FIXO and "S" to FUNDEB. Both rows of a pair must stay, or FUNDEB loses its
    // value. In CONVENIOINICIAL the conditions "NUMERO" and "!NUMERO" are complements, so that one
    // GEN:NUMERO becomes the agreement's number and the other the document's.
    return {
        c("CODIGOAPLICACAO", "ADP_CAD_APLICACAO", "Código de Aplicação...", true,
          {
              {"CODIGOAPLICACAOFIXO", "", "FIXO"},
              {"CODIGOAPLICACAOFIXO", "", "FUNDEB", G::Fixo, "N"},
              {"CODIGOAPLICACAOVARIAVEL", "", "VARIAVEL"},
              {"CODIGOAPLICACAOFIXOFUNDEB", "", "FIXO"},
              {"CODIGOAPLICACAOFIXOFUNDEB", "", "FUNDEB", G::Fixo, "S"},
              {"CODIGOAPLICACAOVARIAVELFUNDEB", "", "VARIAVEL"},
              {"NOMECODIGOAPLICACAO", "", "NOME"},
              {"OPERACAOCADASTRO", "", "OPERACAO"},
          }),
        c("DOMICILIOBANCARIO", "ADP_CAD_BANCARIO", "Domicilio Bancario...", false,
          {
              {"CODIGOBANCO", "", "CODIGOBANCO"},
              {"CODIGOAGENCIA", "", "CODIGOAGENCIA"},
              {"DVCODIGOAGENCIA", "", "DVCODIGOAGENCIA"},
              {"NOMEAGENCIA", "", "NOMEAGENCIA"},
              {"CONTACORRENTE", "", "CONTACORRENTE"},
              {"DVCONTACORRENTE", "", "DVCONTACORRENTE"},
              {"TIPOCONTACORRENTE", "", "TIPOCONTACORRENTE"},
              {"NOMECONTACORRENTE", "", "NOMECONTACORRENTE"},
              {"CODIGOFONTERECURSOS", "", "CODFONTEREC"},
              {"CODIGOAPLICACAO", "", "CODIGOAPLICACAO"},
              {"OPERACAOCADASTRO", "", "OPERACAO"},
          }),
        c("CREDORFORNECEDORDEVEDOR", "ADP_CAD_FORNECEDOR", "Credor/Fornecedor...", true,
          {
              {"@", "", "TIPO"},
              {"GEN:NUMERO", kIdentificacoes, "NUMERO"},
              {"NOME", "", "NOME"},
              {"GEN:LOGRADOURO", "", "LOGRADOURO"},
              {"GEN:BAIRRO", "", "BAIRRO"},
              {"GEN:CIDADE", "", "CIDADE"},
              {"GEN:UF", "", "UF"},
              {"GEN:CEP", "", "CEP"},
              {"FORNECIMENTO", "", "FORNECIMENTO"},
              {"OPERACAOCADASTRO", "", "OPERACAO"},
          }),
        c("INSCRICAOGENERICA", "ADP_CAD_GENERICA", "Inscrição Genérica...", true,
          {
              {"@", "", "TIPO"},
              {"GEN:NUMERO", "", "NUMERO"},
              {"NOME", "", "NOME"},
              {"OPERACAOCADASTRO", "", "OPERACAO"},
          }),
        c("HISTORICOEMPENHO", "ADP_CAD_HISTORICO", "Histórico do Empenho...", true,
          {
              {"GEN:NUMERO", "NUMEROEMPENHO", "NUMERO", G::InteiroSoDigitos},
              {"GEN:ANO", "NUMEROEMPENHO", "ANO"},
              {"GEN:NUMERO", "NUMEROCONTRATO", "NUMEROCONTRATO"},
              {"GEN:ANO", "NUMEROCONTRATO", "ANOCONTRATO"},
              {"UNIDADEORCAMENTARIA", "", "UO"},
              {"UNIDADEEXECUTORA", "", "UE"},
              {"HISTORICO", "", "HISTORICO"},
              {"OPERACAOCADASTRO", "", "OPERACAO"},
          }),
        c("CONTRATOINICIAL", "ADP_CAD_CONTRATOINICIAL", "Contrato Inicial...", true,
          {
              {"@", "", "TIPODOCUMENTO"},
              {"GEN:NUMERO", "NUMERO", "NUMEROCONTRATO"},
              {"GEN:ANO", "NUMERO", "ANOCONTRATO"},
              {"GEN:NUMERO", kIdentificacoes, "NUMERODOCUMENTO"},
              {"NUMEROPROCESSONOORGAO", "", "NUMEROPROCESSOORGAO"},
              {"TIPOCONTRATACAO", "", "TIPOCONTRATACAO"},
              {"OBJETO", "", "OBJETO"},
              {"DATAASSINATURA", "", "DATAASSINATURA"},
              {"DATATERMINO", "", "DATATERMINO"},
              {"OPERACAOCADASTRO", "", "OPERACAO"},
          }),
        c("CONVENIOINICIAL", "ADP_CAD_CONVENIOINICIAL", "Convênio Inicial...", true,
          {
              {"@", "=IdentificacaoFavorecido", "TIPODOCUMENTO"},
              {"@=Legislacao", "", "TIPOLEGISLACAO"},
              {"GEN:NUMERO", "NUMERO", "NUMEROCONVENIO"},
              {"GEN:ANO", "NUMERO", "ANOCONVENIO"},
              {"GEN:NUMERO", "!NUMERO", "NUMERODOCUMENTO"},
              {"AUX:NUMERO", "", "NUMEROLEGISLACAO"},
              {"TIPOCONVENIO", "", "TIPOCONVENIO"},
              {"ORGAOCONCEDENTE", "", "ORGAOCONCEDENTE"},
              {"FONTERECURSOS", "", "FONTERECURSO"},
              {"CODIGOAPLICACAO", "", "CODIGOAPLICACAO"},
              {"NUMEROPROCESSONOORGAO", "", "NUMEROPROCESSOORGAO"},
              {"OBJETO", "", "OBJETO"},
              {"DATAASSINATURA", "", "DATAASSINATURA"},
              {"DATATERMINO", "", "DATATERMINO"},
              {"OPERACAOCADASTRO", "", "OPERACAO"},
          }),
        c("TERMOSADITIVOSCONTRATO", "ADP_CAD_ADCONTRATO", "Aditivo Contrato...", false, Aditivo()),
        c("TERMOSADITIVOSCONVENIO", "ADP_CAD_ADCONVENIO", "Aditivo Convênio...", false, Aditivo()),
    };
}

// ---- the trial balance of a Contas Contábeis file ----------------------------------------------------

MapaRegistro Balancete() {
    // The trial balance has a single record kind, so its kind number is 0 and no lookup by element
    // exists for it. NATINICIAL and NATFINAL name no column: their guards alone mark them, and the
    // loader has to deal with them apart from the amounts. The amount columns are spelled
    // differently from those of Contas Correntes, for instance CREDI against MOVIMENTOCREDITO, so
    // the movement rows can't be shared.
    return {Familia::Balancete,
            0,
            "MOVIMENTOMENSAL",
            "CONPLA_TCE_MES",
            "Movimento Mensal...",
            true,
            false,
            {
                {"CONTACONTABIL", "", "BALCO", G::Corte18},
                {"SALDOINICIAL", "", "SALDO_INICIAL", G::Montante},
                {"MOVIMENTOCREDITO", "", "CREDI", G::Montante},
                {"MOVIMENTODEBITO", "", "DEBIT", G::Montante},
                {"SALDOFINAL", "", "SALDO_FINAL", G::Montante},
                {"NATINICIAL", "", "", G::NatInicial},
                {"NATFINAL", "", "", G::NatFinal},
            }};
}

// ---- the 34 current-account kinds of a Contas Correntes file -----------------------------------------

const LinhaMapa kEntidade{"ENTIDADE", "", "ENTIDADE_AUDESP"};
// Shared rows like this one keep the element and its column identical in every kind that uses
// them; a change here reaches all of those tables at once.
const LinhaMapa kFonte{"FONTERECURSOS", "", "FONTERECURSOS"};
// Carries the Aplicacao guard, unlike the CODIGOAPLICACAO rows in the Cadastros registers, which
// have none. The two aren't interchangeable.
const LinhaMapa kAplicacao{"CODIGOAPLICACAO", "", "CODIGOAPLICACAO", G::Aplicacao};
// For kinds whose table calls the column TIPOCREDOR. Kind 3 writes its own "@" row because its
// column is TIPO.
const LinhaMapa kCredorTipo{"@", "", "TIPOCREDOR"};

// The three unit columns, in the form used by the kinds that take no ENTIDADE from the record.
std::vector<LinhaMapa> Unidade() {
    return {{"GEN:ORGAO", "", "ORGAO"}, {"GEN:UO", "", "UO"}, {"GEN:UE", "", "UE"}};
}

// Both rows are tied to NUMEROEMPENHO. Kinds that also carry a creditor's number map GEN:NUMERO
// again with "!NUMEROEMPENHO", and without this pairing the two numbers could land in each other's
// column.
std::vector<LinhaMapa> Empenho() {
    return {{"GEN:NUMERO", "NUMEROEMPENHO", "NUMEROEMPENHO", G::Empenho},
            {"GEN:ANO", "NUMEROEMPENHO", "ANOEMPENHO"}};
}

// Unit, function, programme, action, classification, source and application code: the appropriation kinds.
std::vector<LinhaMapa> Dotacao(const char* classificacao) {
    // The classification's element name is a parameter because the kinds spell it in two ways:
    // CLASSIFICACAOECONOMICADESPESA in 7, 8 and 26, CLASSIFICACAODESPESA in 9 and 27. Both end in
    // the column CLASSIFICACAO.
    std::vector<LinhaMapa> l = Unidade();
    l.insert(l.end(), {{"FUNCAO", "", "FUNCAO"},
                       {"SUBFUNCAO", "", "SUBFUNCAO"},
                       {"PROGRAMA", "", "PROGRAMA", G::Programa},
                       {"ACAO", "", "ACAO"},
                       {classificacao, "", "CLASSIFICACAO"},
                       kFonte,
                       kAplicacao});
    return l;
}

// Joins row lists in order. The left list is taken by value, so a named list such as empenho is
// copied and stays intact for the next kind, while a temporary in a longer chain is moved along.
std::vector<LinhaMapa> operator+(std::vector<LinhaMapa> a, const std::vector<LinhaMapa>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A Contas Correntes kind as written by hand, before ContasCorrentes completes it. It holds
// neither the table name, which is looked up by tipo, nor the account and movement rows, which are
// the same for every kind.
struct TipoCC {
    int tipo;
    const char* elemento;
    const char* passo;
    bool entidadeDoDescritor;
    std::vector<LinhaMapa> linhas;
};

// Keeps one rule throughout: a kind with entidadeDoDescritor false has the kEntidade row, and a
// kind with it true has none. A new kind must choose one side; with both or neither, the entity
// would have two sources or no source.
std::vector<TipoCC> TiposCC() {
    // Shared by kinds 10, 11, 14 to 17, 28 and 29, which add at most one date row of their own.
    const std::vector<LinhaMapa> empenho = Unidade() + Empenho();
    // Kinds 19 to 21 differ only in their dates. The last row catches the GEN:NUMERO that isn't
    // the commitment's and stores it as the creditor's number.
    auto adiantamento = [&](std::vector<LinhaMapa> datas) {
        return std::vector<LinhaMapa>{kCredorTipo} + Unidade() + datas + Empenho() +
               std::vector<LinhaMapa>{{"GEN:NUMERO", "!NUMEROEMPENHO", "NUMEROCREDOR"}};
    };
    // Kinds 22 to 24 differ in the date and in the guard on the agreement's number: 22 passes
    // ConvenioCC, 23 and 24 pass plain Valor.
    auto convenio = [&](Guarda numero, const char* data, const char* coluna) {
        return std::vector<LinhaMapa>{kCredorTipo,
                                      kEntidade,
                                      {"GEN:NUMERO", "!NUMEROCONVENIO", "NUMEROCREDOR"},
                                      {"GEN:NUMERO", "NUMEROCONVENIO", "NUMEROCONVENIO", numero},
                                      {"GEN:ANO", "NUMEROCONVENIO", "ANOCONVENIO"},
                                      {data, "", coluna}};
    };
    // Kinds 33 and 34 in a final-closing file: the writer of that file gives these two children the "_14" of
    // the records whose names they share.
    auto cronograma = [&](std::vector<LinhaMapa> proprias, const char* mes) {
        // Each body has two rows that lead to the same column, one per spelling, so the same map
        // reads monthly and final-closing files. The month comes last, and its column name differs
        // between the two kinds.
        return std::vector<LinhaMapa>{kEntidade,
                                      {"ORGAOCONCESSOR", "", "ORGAOCONCESSOR"},
                                      {"ORGAOCONCESSOR_14", "", "ORGAOCONCESSOR"},
                                      {"ORGAORECEBEDOR", "", "ORGAORECEBEDOR"},
                                      {"ORGAORECEBEDOR_14", "", "ORGAORECEBEDOR"},
                                      kFonte,
                                      kAplicacao} +
               proprias + std::vector<LinhaMapa>{{"MES", "", mes, G::MesDoisDigitos}};
    };
    // Number 13 isn't used, so the 34 entries run to 35 and a position in this list is not a kind
    // number. Match by tipo or by elemento, never by index. Element names must stay unique here,
    // since the lookup stops at the first match.
    return {
        {1, "DISPONIBILIDADEFINANCEIRA", "Disponib. Financeira...", false, {kFonte, kAplicacao, kEntidade}},
        {2,
         "DOMICILIOBANCARIO",
         "Domicílio Bancário...",
         false,
         {{"BANCO", "", "CODIGOBANCO"},
          {"AGENCIA", "", "CODIGOAGENCIA"},
          {"DVAGENCIA", "", "DVAGENCIA"},
          {"CONTACORRENTE", "", "CONTACORRENTE"},
          {"DVCONTACORRENTE", "", "DVCONTACORRENTE"},
          kEntidade}},
        {3,
         "CREDORFORNECEDOR",
         "Credor/Fornecedor...",
         false,
         {{"@", "", "TIPO"}, {"GEN:NUMERO", "", "NUMERO"}, kEntidade}},
        {4,
         "IDENTIFICADORRECEITAS",
         "Identif. Receitas...",
         false,
         {{"CLASSIFICACAOECONOMICARECEITA", "", "CLASSIFICACAO"}, kEntidade}},
        {5,
         "RECEITAARRECADAR",
         "Receita Arrecadar...",
         false,
         {{"CLASSIFICACAOECONOMICARECEITA", "", "CLASSIFICACAO"}, kFonte, kAplicacao, kEntidade}},
        {6,
         "PREVISAORECEITAORCAMENTARIA",
         "Prev. Rec. Orçamentária...",
         false,
         {{"CLASSIFICACAOECONOMICARECEITA", "", "CLASSIFICACAO"},
          kFonte,
          kAplicacao,
          {"MES", "", "MESPREV", G::MesDoisDigitos},
          kEntidade}},
        {7, "DOTACAOORCAMENTARIA", "Dotação Orçamentária...", true, Dotacao("CLASSIFICACAOECONOMICADESPESA")},
        {8, "ALTERACAODOTACAOORCAMENTARIA", "Alteração de Dotação...", true,
         Dotacao("CLASSIFICACAOECONOMICADESPESA") +
             std::vector<LinhaMapa>{{"DATAPUBLICACAOATO", "", "DATAPUBLICACAOATO"}}},
        {9, "EMISSAOEMPENHO", "Emissão de Empenho...", true,
         std::vector<LinhaMapa>{kCredorTipo} + Dotacao("CLASSIFICACAODESPESA") + Empenho() +
             std::vector<LinhaMapa>{{"TIPOEMPENHO", "", "TIPOEMPENHO"},
                                    {"REGIMEDESPESA", "", "REGIMEDESPESA"},
                                    {"DESPESASEMLICITACAO", "", "DESPESASEMLICITACAO"},
                                    {"AUX:CODIGOCOMLICITACAO", "", "DESPESACOMLICITACAO"},
                                    {"AUX:NUMEROLICITACAO", "", "NUMEROLICITACAO"},
                                    {"GEN:NUMERO", "!NUMEROEMPENHO", "NUMEROCREDOR"},
                                    {"DATAEMISSAO", "", "DATAEMISSAO"}}},
        {10, "REFORCOEMPENHO", "Reforço do Empenho...", true,
         empenho + std::vector<LinhaMapa>{{"DATAEMISSAOREFORCO", "", "DATAEMISSAOREFORCO"}}},
        {11, "ANULACAOEMPENHO", "Anulação do Empenho...", true,
         empenho + std::vector<LinhaMapa>{{"DATAEMISSAOANULACAO", "", "DATAEMISSAOANULACAO"}}},
        {12,
         "CRONOGRAMADESEMBOLSOMENSAL",
         "Cron.Desembolso Mensal...",
         false,
         {kEntidade,
          {"GRUPODESPESA", "", "GRUPODESPESA"},
          kFonte,
          kAplicacao,
          {"MES", "", "MESCRODES", G::MesDoisDigitos}}},
        {14, "VENCIMENTOEMPENHO", "Vencimento de Empenho...", true,
         empenho + std::vector<LinhaMapa>{{"DATAVENCIMENTO", "", "DATAVENCIMENTO"}}},
        {15, "INSCRICAORPNAOPROCESSADO", "Restos à Pagar...", true,
         empenho + std::vector<LinhaMapa>{{"DATAINSCRICAO", "", "DATAINSCRICAO"}}},
        {16, "PAGAMENTOEMPENHO", "Pagamento de Empenho...", true,
         empenho + std::vector<LinhaMapa>{{"DATAPAGAMENTO", "", "DATAPAGAMENTO"}}},
        {17, "CANCELAMENTORP", "Cancelamento de Restos à Pagar...", true,
         empenho + std::vector<LinhaMapa>{{"DATACANCELAMENTO", "", "DATACANCELAMENTO"}}},
        {18,
         "ARRECADACAODIARIA",
         "Arrecadação Diária...",
         false,
         {kEntidade,
          {"CLASSIFICACAOECONOMICARECEITA", "", "CLASSIFICACAO"},
          kFonte,
          kAplicacao,
          {"MESDIA", "", "MESDIA"}}},
        {19, "CONCESSAOADIANTAMENTOS", "Concessão de Adiantamentos...", true,
         adiantamento(
             {{"PERIODOAPLICACAO", "", "PERIODOAPLICACAO"}, {"DATAPAGAMENTO", "", "DATAPAGAMENTO"}})},
        {20, "UTILIZADOADIANTAMENTOS", "Utiliz.Adiantamento...", true,
         adiantamento({{"DATAPRESTACAOCONTAS", "", "DATAPRESTACAOCONTAS"}})},
        {21, "DEVOLUCAOADIANTAMENTOS", "Devolução de Adiantamento...", true,
         adiantamento({{"DATADEVOLUCAO", "", "DATADEVOLUCAO"}})},
        {22, "CONCESSAOCONVENIOS", "Concessão Convênios...", false,
         convenio(G::ConvenioCC, "DATACONCESSAO", "DATACONCESSAO")},
        {23, "RECEBIMENTOCONVENIOS", "Recebimento Convênios...", false,
         convenio(G::Valor, "DATARECEBIMENTO", "DATARECEBIMENTO")},
        {24, "QUITACAOCONVENIOS", "Quitação Convênios...", false,
         convenio(G::Valor, "DATAQUITACAO", "DATAQUITACAO")},
        {25,
         "CONTRATOS",
         "Contratos...",
         true,
         {kCredorTipo,
          {"GEN:NUMERO", "NUMEROCONTRATO", "NUMEROCONTRATO", G::ContratoCC},
          {"GEN:ANO", "NUMEROCONTRATO", "ANOCONTRATO"},
          {"GEN:NUMERO", "!NUMEROCONTRATO", "NUMEROCREDOR"}}},
        {26, "PREEMPENHO", "Pré-Empenho...", true,
         Dotacao("CLASSIFICACAOECONOMICADESPESA") +
             std::vector<LinhaMapa>{{"NUMEROPROCESSONOORGAO", "", "NUMPROCORGAO"},
                                    {"DATAEMISSAO", "", "DATAEMISSAO"}}},
        {27, "DOTACAOUTILIZADA", "Dotação Utilizada...", true, Dotacao("CLASSIFICACAODESPESA")},
        {28, "EMPENHOEMITIDO", "Empenho Emitido...", true, empenho},
        {29, "LIQUIDACAOEMPENHO", "Liquidação Empenho...", true,
         empenho + std::vector<LinhaMapa>{{"DATALIQUIDACAO", "", "DATALIQUIDACAO"}}},
        {30, "ORGAORECEBEDOR", "Orgão Recebedor...", false, {{"ORGAO", "", "ORGAO"}, kEntidade}},
        {31,
         "TRANSFERENCIAPREVIDENCIARIA",
         "Transf. Previdênciaria...",
         false,
         {kEntidade,
          {"FUNCAO", "", "FUNCAO"},
          {"SUBFUNCAO", "", "SUBFUNCAO"},
          {"PROGRAMA", "", "PROGRAMA", G::Programa},
          {"ACAO", "", "ACAO"},
          kFonte,
          kAplicacao}},
        {32, "ORGAOCONCESSOR", "Orgão Concessor...", false, {{"ORGAO", "", "ORGAO"}, kEntidade}},
        {33, "CRONOGRAMATRANSFERENCIASFINANCEIRAS", "Cron. Transf. Financeira...", false,
         cronograma({}, "MESCROTRANFIN")},
        {34, "CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS", "Cron. Transf. Previdênciaria...", false,
         cronograma({{"CODIGOCONTRIBUICAO", "", "CODIGOCONTRIBUICAO"},
                     {"EXERCICIOCOMPETENCIA", "", "EXERCICIOCOMPETENCIA"}},
                    "MESCROTRANPREV")},
        {35,
         "ANTECIPACAORECEITAORCAMENTARIA",
         "Antec.Rec.Orçamentária...",
         false,
         {kCredorTipo,
          kEntidade,
          {"GEN:NUMERO", "!NUMEROCONTRATO", "NUMEROCREDOR"},
          {"GEN:NUMERO", "NUMEROCONTRATO", "NUMEROCONTRATO"},
          {"GEN:ANO", "NUMEROCONTRATO", "ANOCONTRATO"},
          kFonte,
          kAplicacao,
          {"DATA", "", "DATA"}}},
    };
}

// Completes each kind with its table and the seven closing rows. A change to those rows applies to
// all 34 tables.
std::vector<MapaRegistro> ContasCorrentes() {
    // Every record ends with its account and its movement.
    const std::vector<LinhaMapa> movimento = {
        {"CONTACONTABIL", "", "CONTACONTABIL"},
        {"SALDOINICIAL", "", "SALDOINICIAL", G::Montante},
        {"NATINICIAL", "", "NATINICIAL"},
        {"MOVIMENTOCREDITO", "", "MOVIMENTOCREDITO", G::Montante},
        {"MOVIMENTODEBITO", "", "MOVIMENTODEBITO", G::Montante},
        {"SALDOFINAL", "", "SALDOFINAL", G::Montante},
        {"NATFINAL", "", "NATFINAL"},
    };
    std::vector<MapaRegistro> r;
    // The temporary list lives until the loop ends and its elements are not const, which is what
    // lets the rows be moved out of t below.
    for (TipoCC& t : TiposCC()) {
        auto tabela = std::find_if(TABELAS_CONTA_CORRENTE.begin(), TABELAS_CONTA_CORRENTE.end(),
                                   [&](const TabelaContaCorrente& x) { return x.tipo == t.tipo; });
        // A kind without an entry in TABELAS_CONTA_CORRENTE stops the whole build, not just that
        // kind. The exception leaves on the first use of the map, whatever record was being
        // sought, so a kind added here needs its table added there too.
        if (tabela == TABELAS_CONTA_CORRENTE.end())
            throw std::logic_error("tipo de conta corrente sem tabela");
        // t.linhas is moved from in this expression and must not be read afterwards.
        r.push_back({Familia::ContasCorrentes, t.tipo, t.elemento, std::string(tabela->tabela), t.passo, true,
                     t.entidadeDoDescritor, std::move(t.linhas) + movimento});
    }
    return r;
}

// Compares names exactly, case included, and the tables hold them in upper case; the caller must
// pass the name in that form. An unknown element gives null. The pointer is valid as long as the
// vector is, so it must be called with the kept tables and not with a temporary.
const MapaRegistro* Procura(const std::vector<MapaRegistro>& mapas, std::string_view elemento) {
    for (const MapaRegistro& m : mapas)
        if (m.elemento == elemento) return &m;
    return nullptr;
}

// Splits UTF-8 text into characters, so that lengths and positions count letters and not bytes:
// "ção" gives 3 entries although it takes 5 bytes.
std::vector<std::string> Caracteres(const std::string& texto) {
    std::vector<std::string> r;
    for (size_t i = 0; i < texto.size();) {
        // Bytes of the form 10xxxxxx continue the character before them. Starting at 1 guarantees
        // progress even when the text begins with such a byte, which then stands as an entry of
        // its own.
        size_t n = 1;
        while (i + n < texto.size() && (static_cast<unsigned char>(texto[i + n]) & 0xC0) == 0x80) ++n;
        r.push_back(texto.substr(i, n));
        i += n;
    }
    return r;
}

// Joins the characters from de up to, but not including, ate. Positions past the end are ignored,
// so Junta(c, 3, 6) on four characters gives just the fourth, and on three gives an empty string.
std::string Junta(const std::vector<std::string>& c, size_t de, size_t ate) {
    std::string r;
    for (size_t i = de; i < ate && i < c.size(); ++i) r += c[i];
    return r;
}

// Without blanks and control characters at either end.
std::string SemBrancos(const std::string& s) {
    // The cast matters: where char is signed, the bytes of accented letters are negative and would
    // count as blanks. Text made only of blanks ends with a equal to b and gives an empty string.
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

// A part of an application code as an integer written with at least three digits.
std::string Parte(const std::string& parte) {
    // "5" gives "005", "0012" gives "012", "-5" gives "-005" and an empty part gives "000". Zeros
    // are added after the sign is set apart, so they never come before it.
    std::string p = SemBrancos(parte);
    if (p.empty()) p = "0";
    size_t i = p[0] == '-' || p[0] == '+' ? 1 : 0;
    // At least one digit must follow the optional sign. The limit of nine digits keeps the value
    // within a 32-bit long, so std::stol below can't overflow.
    bool numero =
        i < p.size() && p.size() - i <= 9 &&
        std::all_of(p.begin() + static_cast<long>(i), p.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Quotes the part as it was received, before trimming.
    if (!numero) throw data::ConversionError("'" + parte + "' não é um valor inteiro válido");
    long v = std::stol(p);
    std::string d = std::to_string(v < 0 ? -v : v);
    if (d.size() < 3) d.insert(0, 3 - d.size(), '0');
    return (v < 0 ? "-" : "") + d;
}

}  // namespace

// Built on the first call and never changed afterwards. This is what keeps the pointers from
// MAPA_CADASTRO valid while a document is walked.
const std::vector<MapaRegistro>& MAPAS_CADASTROS() {
    static const std::vector<MapaRegistro> m = Cadastros();
    return m;
}

const MapaRegistro& MAPA_BALANCETE() {
    static const MapaRegistro m = Balancete();
    return m;
}

// If the build throws, the static stays uninitialized and the next call tries again, with the same
// result while the two lists disagree.
const std::vector<MapaRegistro>& MAPAS_CONTAS_CORRENTES() {
    static const std::vector<MapaRegistro> m = ContasCorrentes();
    return m;
}

const MapaRegistro* MAPA_CADASTRO(std::string_view elemento) { return Procura(MAPAS_CADASTROS(), elemento); }

// Kept apart from MAPA_CADASTRO because DOMICILIOBANCARIO is a record in both families, with other
// elements and another table; the caller must pick the lookup by the kind of file.
const MapaRegistro* MAPA_CONTA_CORRENTE(std::string_view elemento) {
    return Procura(MAPAS_CONTAS_CORRENTES(), elemento);
}

// Trims the text and, for the previous exercise, turns every point into a comma: "1234.56" becomes
// "1234,56". It doesn't check that the text is a number, so codes and names passed with
// anoAnterior change too.
std::string AJUSTA_VALOR(const std::string& texto, bool anoAnterior) {
    std::string r = SemBrancos(texto);
    if (anoAnterior) std::replace(r.begin(), r.end(), '.', ',');
    return r;
}

// Brings an application code to three characters plus a numeric part of at least three digits.
// Blank input gives an empty string. Lengths are counted in characters on the untrimmed text, so
// surrounding blanks affect which case applies.
std::string RETORNA_APLICACAO(const std::string& CODIGO) {
    if (SemBrancos(CODIGO).empty()) return {};
    std::vector<std::string> c = Caracteres(CODIGO);
    size_t n = c.size();
    // Six characters are already the full form, and longer codes than seven are left alone;
    // neither is checked for digits.
    if (n == 6 || n > 7) return CODIGO;
    // "1105" becomes "110005" and "110" becomes "110000". The first part isn't padded, so "11"
    // becomes "11000". A separator among the remaining characters, as in "110.5", makes Parte
    // throw.
    if (n < 6) return Junta(c, 0, 3) + Parte(Junta(c, 3, 6));
    // "110.005" and "110,005" both become "110005": the separator is skipped whatever it is, so
    // the comma that AJUSTA_VALOR may have put there does no harm.
    return Junta(c, 0, 3) + Parte(Junta(c, 4, 7));  // seven: the fourth character is a separator
}

// Reads a decimal without going through floating point, so no cent is lost: "-1234.56" gives units
// -123456 and scale 2. Point and comma are equal, and ".5" and "5." are accepted. Blanks are
// refused, so the text must be trimmed beforehand.
fb::Decimal VALOR_EXATO(const std::string& texto) {
    auto invalido = [&] { return data::ConversionError("valor '" + texto + "' não é um número"); };
    size_t i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    fb::Decimal d{0, 0};
    int digitos = 0;
    bool separador = false;
    for (; i < texto.size(); ++i) {
        char ch = texto[i];
        if (ch == '.' || ch == ',') {
            // Only one separator is allowed, so grouped thousands such as "1.234,56" are refused
            // instead of being misread. A lone point is a decimal one: "1.000" is one with scale
            // 3, not a thousand.
            if (separador) throw invalido();
            separador = true;
        } else if (ch >= '0' && ch <= '9') {
            // Any 18 digits fit a signed 64-bit integer, while 19 may not. Leading zeros count
            // towards the limit.
            if (++digitos > 18) throw invalido();
            d.units = d.units * 10 + (ch - '0');
            if (separador) ++d.scale;
        } else {
            throw invalido();
        }
    }
    // Catches the empty text, a lone sign and a lone separator, which pass the loop without an
    // error.
    if (digitos == 0) throw invalido();
    if (negativo) d.units = -d.units;
    return d;
}

// Cuts by characters, so an accented letter is never split into invalid UTF-8. The result can
// therefore be longer than n bytes. Text that already fits comes back unchanged.
std::string PRIMEIROS_CARACTERES(const std::string& texto, size_t n) {
    std::vector<std::string> c = Caracteres(texto);
    return c.size() <= n ? texto : Junta(c, 0, n);
}

}  // namespace carga
