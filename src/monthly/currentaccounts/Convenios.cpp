// Kinds 22, 23 and 24, agreements granted, received and settled: one current account per entity, agreement
// (number and year), creditor (type and number of the document), date of the event and account. The three are
// one design; they differ in their texts, tables and date, and in which creditor column is filled first.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

// One row of the table below, holding what sets a kind apart; whatever the three share is in
// Descreve. The texts are pointers to string literals, which last as long as the program. registro
// is a plain function pointer, so the lambdas given for it cannot capture anything.
struct Convenio {
    int numero;
    const char* nomeLog;  // "(22)ConcessaoConvenios"
    const char* tag;      // "ERRO TAG: (22)CONCESSAOCONVENIO"
    const char* prefixo;  // "(22)CONCESSÃOCONVENIOS - ERRO: "
    const char* rotulo;   // the comparison's messages: "CONCESSÃOCONVENIOS(22)"
    const char* erroGravacao;
    const char* dataDiario;  // the step-1 line's label of DATA_XML
    const char* colunaData;  // DATACONCESSAO, DATARECEBIMENTO, DATAQUITACAO
    const char* rotuloData;  // ", DATA CONCESSÃO: "
    bool tipoPrimeiro;       // the creditor's type is read (and reported) before its number
    void (*registro)(const TXMLNode&, const LinhaCC&);
};

// The record's children before its date, in the order the file carries them.
template <class R>
R Registro(const TXMLNode& no, const LinhaCC& l) {
    // R is the record class of the kind. The filled record is returned so that the caller can add
    // the date, whose setter has a different name in each class, as the last child.
    R r(no);
    r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
    r.Credor().Identifica(l.Texto("TIPOCREDOR"), l.Texto("NUMEROCREDOR"));
    r.NumeroConvenio().Numero(l.Texto("NUMEROCONVENIO"));
    r.NumeroConvenio().Ano(l.Texto("ANOCONVENIO"));
    return r;
}

// The accessors at the end of the file pick their row by position, so the order 22, 23, 24 must be
// kept and a new row belongs at the end.
const Convenio kConvenios[] = {
    {22, "(22)ConcessaoConvenios", "ERRO TAG: (22)CONCESSAOCONVENIO",
     "(22)CONCESSÃOCONVENIOS - ERRO: ", "CONCESSÃOCONVENIOS(22)",
     "CONCESSAOCONVENIOS(22): ERRO AO GRAVAR A TABELA DE CONCESSÃO DE CONVÊNIOS (ADP_CCR_CONCESSAOCONVENIO)!",
     "Data da Concessão", "DATACONCESSAO", ", DATA CONCESSÃO: ", true,
     [](const TXMLNode& no, const LinhaCC& l) {
         Registro<mensal::TXMLCC_ConcessaoConvenios_t>(no, l).DataConcessao(
             DATA_XML_CC(l.Valor("DATACONCESSAO")));
     }},
    {23, "(23)RecebimentoConvenios", "ERRO TAG: (23)RECEBIMENTOCONVENIO",
     "(23)RECEBIMENTOCONVÊNIOS - ERRO: ", "RECEBIMENTOCONVENIOS(23)",
     "RECEBIMENTOCONVENIOS(23): ERRO AO GRAVAR A TABELA DE RECEBIMENTO DE CONVENIOS (ADP_CCR_RECEBCONVENIO)!",
     "Data do Recebimento", "DATARECEBIMENTO", ", DATA RECEBIMENTO: ", false,
     [](const TXMLNode& no, const LinhaCC& l) {
         Registro<mensal::TXMLCC_RecebimentoConvenios_t>(no, l).DataRecebimento(
             DATA_XML_CC(l.Valor("DATARECEBIMENTO")));
     }},
    {24, "(24)QuitacaoConvenios", "ERRO TAG: (24)QUITACAOCONVENIO",
     "(24)QUITAÇÃOCONVÊNIOS - ERRO: ", "QUITACAOCONVENIO(24)",
     "QUITACAOCONVENIO(24): ERRO AO GRAVAR A TABELA DE QUITAÇÃO DE CONVENIOS (ADP_CCR_QUITACAOCONVENIO)!",
     "Data da Quitação", "DATAQUITACAO", ", DATA QUITAÇÃO: ", false,
     [](const TXMLNode& no, const LinhaCC& l) {
         Registro<mensal::TXMLCC_QuitacaoConvenios_t>(no, l).DataQuitacao(
             DATA_XML_CC(l.Valor("DATAQUITACAO")));
     }},
};

// Turns one table row into a full description. The texts its functions need are copied into
// strings and captured by value, because those functions live on in the returned t after the
// locals here are gone.
TipoContaCorrente Descreve(const Convenio& k) {
    TipoContaCorrente t;
    t.Nomeia(k.numero, k.nomeLog, k.tag, std::string(k.tag) + " ", k.erroGravacao);

    // The event's date is part of the key, so one agreement with entries on two dates gives two
    // current accounts, each with its own balance.
    t.chave = [](const ContextoContasCorrentes&) {
        return std::vector<ColunaChave>{
            {"CONDIA_TCE.NUMCONV", "NUMCONV"},     {"CONDIA_TCE.ANO_CONV", "ANO_CONV"},
            {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO"}, {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT"},
            {"CONDIA_TCE.DATA_XML", "DATA_XML"},   {"CONDIA_TCE.BALCO", "BALCO"}};
    };
    // The grouping's own order, so that the rows come in the same order in every run.
    t.ordem = {"UG", "NUMCONV", "ANO_CONV", "FORN_TIPO", "FORN_IDENT", "DATA_XML", "BALCO"};

    const std::string data = k.dataDiario;
    // The label changes with the kind while the column does not: kind 22 asks for "Data da
    // Concessão (DATA_XML)", kind 24 for "Data da Quitação (DATA_XML)".
    t.obrigatorios = [data](const ContextoContasCorrentes&) {
        return std::vector<CampoObrigatorio>{
            {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo " + data + " (DATA_XML) não pode ser vazio"},
            {"CONDIA_TCE.NUMCONV", "NUMCONV", "**Campo Número do Convênio (NUMCONV) não pode ser vazio"},
            {"CONDIA_TCE.ANO_CONV", "ANO_CONV", "**Campo Ano do Convênio (ANO_CONV) não pode ser vazio"},
            CAMPO_FORN_TIPO,
            CAMPO_FORN_IDENT,
            CAMPO_BALCO,
            CAMPO_UG};
    };
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; CONVÊNIO: " + g.Texto("NUMCONV") +
               "; ANO: " + g.Texto("ANO_CONV") + "; TIPO FORNEC.: " + g.Texto("FORN_TIPO") +
               "; FORNEC.: " + g.Texto("FORN_IDENT") + "; DATA: " + g.Texto("DATA_XML");
    };

    const std::string colunaData = k.colunaData;
    // Four columns are common to the three kinds. The fifth is the date, stored under the kind's
    // own name, such as DATAQUITACAO for kind 24.
    t.colunas = {"NUMEROCONVENIO", "ANOCONVENIO", "TIPOCREDOR", "NUMEROCREDOR", colunaData};
    const std::string prefixo = k.prefixo;
    const bool tipoPrimeiro = k.tipoPrimeiro;
    t.proprias = [prefixo, tipoPrimeiro](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        auto texto = [&](const char* coluna) {
            return TEXTO_CC(ctx, g, relata, coluna, CAMPO_VAZIO(prefixo, coluna));
        };
        // Slots match t.colunas: number, year, creditor type, creditor number, date.
        std::vector<fb::Value> v(5);
        auto tipo = [&] { v[2] = TIPO_CREDOR_CC(ctx, g, relata, prefixo); };
        auto numero = [&] { v[3] = texto("FORN_IDENT"); };
        // Both branches fill the same slots, 2 and 3. What changes is which finding comes first
        // when type and number are both missing: the type for kind 22, the number for kinds 23 and
        // 24.
        if (tipoPrimeiro) {
            tipo();
            numero();
        } else {
            numero();
            tipo();
        }
        v[0] = texto("NUMCONV");
        v[1] = texto("ANO_CONV");
        // The journal's DATA_XML goes into the column named by colunaData, so from here on the
        // record is read by that name.
        v[4] = DATA_CC(ctx, g, relata, "DATA_XML", CAMPO_VAZIO(prefixo, "DATA_XML"));
        return v;
    };

    const std::string rotulo = k.rotulo, rotuloData = k.rotuloData;
    // Builds the text that identifies an agreement in the comparison messages, for example
    // "CONVÊNIO >= NUMERO: 7/2011, ..." ending in the kind's date label and the date as the file
    // writes it.
    auto chave = [colunaData, rotuloData](const LinhaCC& nova) {
        return "CONVÊNIO >= NUMERO: " + nova.Texto("NUMEROCONVENIO") + "/" + nova.Texto("ANOCONVENIO") +
               ", TIPO DE CREDOR: " + nova.Texto("TIPOCREDOR") + ", " +
               "NÚMERO DO CREDOR: " + nova.Texto("NUMEROCREDOR") + rotuloData +
               DATA_XML_CC(nova.Valor(colunaData));
    };
    // One label serves the comparison of these kinds, unlike contracts, where the two messages are
    // labelled differently.
    COMPARACAO_PADRAO(t, rotulo, chave);
    t.registro = k.registro;
    return t;
}

}  // namespace

// Row 0 of the table, kind 22. The description is built once, on the first call, and the same
// object is returned afterwards.
const TipoContaCorrente& CONCESSAO_CONVENIOS() {
    static const TipoContaCorrente t = Descreve(kConvenios[0]);
    return t;
}
// Row 1, kind 23, which reads the creditor's number before its type.
const TipoContaCorrente& RECEBIMENTO_CONVENIOS() {
    static const TipoContaCorrente t = Descreve(kConvenios[1]);
    return t;
}
// Row 2, kind 24; the index must follow its row if the table is ever reordered.
const TipoContaCorrente& QUITACAO_CONVENIOS() {
    static const TipoContaCorrente t = Descreve(kConvenios[2]);
    return t;
}
