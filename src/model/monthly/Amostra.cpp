/*
 * Fills monthly documents with repeatable sample data. CONTAS_CORRENTES creates a document with
 * its header and returns an empty list, to which REGISTRO appends one record per call, its values
 * computed from the account type and a running number n. The order of a record's children comes
 * from kOrdem, their kinds from the binding tables, and their values from Texto, Inteiro, Credor
 * and Movimento. CADASTROS instead writes a fixed set of register records, with some texts
 * supplied by the caller. Nothing here is random, so equal arguments give equal content.
 */
#include "model/monthly/Amostra.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace mensal::amostra {
namespace {

// The children of each kind's record in the order its generator sets them; ContaContabil and
// MovimentoContabil close every record.
struct Ordem {
    // Matched in REGISTRO against the type number of TIPOS_CONTA_CORRENTE.
    int tipo;
    // Names separated by exactly one blank, since REGISTRO splits at each blank and looks up every
    // piece as a child name.
    std::string_view filhos;
};
// There is no entry for 13, so REGISTRO refuses that type. A new entry also needs a rule in Texto
// or Inteiro for each child name they do not know yet.
constexpr Ordem kOrdem[] = {
    {1, "Entidade FonteRecursos CodigoAplicacao"},
    {2, "Entidade Banco Agencia DVAgencia ContaCorrente DVContaCorrente"},
    {3, "Entidade Credor"},
    {4, "Entidade ClassificacaoEconomicaReceita"},
    {5, "Entidade ClassificacaoEconomicaReceita FonteRecursos CodigoAplicacao"},
    {6, "Entidade ClassificacaoEconomicaReceita FonteRecursos CodigoAplicacao Mes"},
    {7,
     "EntidadeOrcamentaria Funcao SubFuncao Programa Acao ClassificacaoEconomicaDespesa FonteRecursos "
     "CodigoAplicacao"},
    {8,
     "EntidadeOrcamentaria Funcao SubFuncao Programa Acao ClassificacaoEconomicaDespesa FonteRecursos "
     "CodigoAplicacao DataPublicacaoAto"},
    {9,
     "EntidadeOrcamentaria Funcao SubFuncao Programa Acao ClassificacaoDespesa FonteRecursos CodigoAplicacao "
     "NumeroEmpenho TipoEmpenho Credor RegimeDespesa DespesaSemLicitacao DespesaComLicitacao DataEmissao"},
    {10, "EntidadeOrcamentaria NumeroEmpenho DataEmissaoReforco"},
    {11, "EntidadeOrcamentaria NumeroEmpenho DataEmissaoAnulacao"},
    {12, "Entidade GrupoDespesa FonteRecursos CodigoAplicacao Mes"},
    {14, "EntidadeOrcamentaria NumeroEmpenho DataVencimento"},
    {15, "EntidadeOrcamentaria NumeroEmpenho DataInscricao"},
    {16, "EntidadeOrcamentaria NumeroEmpenho DataPagamento"},
    {17, "EntidadeOrcamentaria NumeroEmpenho DataCancelamento"},
    {18, "Entidade ClassificacaoEconomicaReceita FonteRecursos CodigoAplicacao MesDia"},
    {19, "EntidadeOrcamentaria NumeroEmpenho PeriodoAplicacao DataPagamento Credor"},
    {20, "EntidadeOrcamentaria NumeroEmpenho DataPrestacaoContas Credor"},
    {21, "EntidadeOrcamentaria NumeroEmpenho DataDevolucao Credor"},
    {22, "Entidade Credor NumeroConvenio DataConcessao"},
    {23, "Entidade Credor NumeroConvenio DataRecebimento"},
    {24, "Entidade Credor NumeroConvenio DataQuitacao"},
    {25, "Entidade Credor NumeroContrato"},
    {26,
     "EntidadeOrcamentaria Funcao SubFuncao Programa Acao ClassificacaoEconomicaDespesa FonteRecursos "
     "CodigoAplicacao NumeroProcessoNoOrgao DataEmissao"},
    {27,
     "EntidadeOrcamentaria Funcao SubFuncao Programa Acao ClassificacaoDespesa FonteRecursos "
     "CodigoAplicacao"},
    {28, "EntidadeOrcamentaria NumeroEmpenho"},
    {29, "EntidadeOrcamentaria NumeroEmpenho DataLiquidacao"},
    {30, "Entidade Orgao"},
    {31, "Entidade Funcao SubFuncao Programa Acao FonteRecursos CodigoAplicacao"},
    {32, "Entidade Orgao"},
    {33, "Entidade OrgaoConcessor OrgaoRecebedor FonteRecursos CodigoAplicacao Mes"},
    {34,
     "Entidade OrgaoConcessor OrgaoRecebedor FonteRecursos CodigoAplicacao CodigoContribuicao "
     "ExercicioCompetencia Mes"},
    {35, "Entidade Credor FonteRecursos CodigoAplicacao NumeroContrato Data"},
};

// Used for the header of CONTAS_CORRENTES as well as for the records, so both name the same
// entity.
constexpr int kEntidade = 12345;

// Cycles through the list: with four values, n = 5 gives the second one. It needs a non-empty list
// and an n that is not negative, as the cast would turn a negative n into a huge number.
std::string Escolhe(std::initializer_list<const char*> valores, int n) {
    return *(valores.begin() + static_cast<size_t>(n) % valores.size());
}

std::string DoisDigitos(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Children that the generators leave out when their value is blank.
bool Ausente(std::string_view nome, int n) {
    // The optional children drop out in cycles of different length (4, 3 and 5), so different n
    // give different combinations of present and absent children.
    if (nome == "CodigoAplicacao") return n % 4 == 3;
    if (nome == "DVAgencia") return n % 3 == 2;
    if (nome == "DVContaCorrente") return n % 5 == 4;
    // Even n keep DespesaSemLicitacao and odd n keep DespesaComLicitacao, so a record has exactly
    // one of the two.
    if (nome == "DespesaSemLicitacao") return n % 2 == 1;  // a commitment with bidding has the other one
    if (nome == "DespesaComLicitacao") return n % 2 == 0;
    return false;
}

// Gives the text of a child from its name and n; only ContaContabil also depends on the type.
// Names may carry a prefix ("aux:", "gen:") because Preenche passes them as the binding declares
// them. An unknown name throws, so a child added without a rule shows up at once.
std::string Texto(std::string_view nome, int tipo, int n) {
    // One rule for all names that begin with "Data". The day stays within 1 to 28 and is thus
    // valid in every month: n = 13 gives month 1 + 1 and day 1 + 91 % 28 = 8, so "2011-02-08".
    if (nome.starts_with("Data") || nome == "MesDia")
        return "2011-" + DoisDigitos(1 + n % 12) + "-" + DoisDigitos(1 + (n * 7) % 28);
    if (nome == "FonteRecursos") return Escolhe({"01", "02", "05", "08"}, n);
    if (nome == "CodigoAplicacao") return Escolhe({"11000", "2200001", "26400", "310001"}, n);
    if (nome == "Banco") return Escolhe({"001", "104", "237"}, n);
    // Stays between 1000 and 8999, always four digits.
    if (nome == "Agencia") return std::to_string(1000 + (n * 37) % 8000);
    if (nome == "DVAgencia" || nome == "DVContaCorrente") return std::to_string((n * 3) % 10);
    // Stays between 10000 and 99999, always five digits.
    if (nome == "ContaCorrente") return std::to_string(10000 + (n * 7919) % 90000);
    if (nome == "ClassificacaoEconomicaReceita")
        return Escolhe({"11120200", "17210102", "13250000", "19220000"}, n);
    if (nome == "Funcao") return Escolhe({"04", "10", "12", "15"}, n);
    if (nome == "SubFuncao") return Escolhe({"122", "301", "361", "451"}, n);
    if (nome == "Programa") return Escolhe({"0001", "0010", "0020"}, n);
    if (nome == "Acao") return Escolhe({"2001", "1002", "2015"}, n);
    if (nome == "ClassificacaoEconomicaDespesa" || nome == "ClassificacaoDespesa")
        return Escolhe({"31901100", "33903000", "33903900", "44905200"}, n);
    if (nome == "TipoEmpenho") return Escolhe({"01", "02", "03"}, n);
    if (nome == "RegimeDespesa") return Escolhe({"1", "2"}, n);
    // This child appears only for even n, so n itself would always pick the first value; n / 2
    // makes them alternate: 0 gives "5", 2 gives "6", 4 gives "5".
    if (nome == "DespesaSemLicitacao") return Escolhe({"5", "6"}, n / 2);
    if (nome == "aux:CodigoComLicitacao") return Escolhe({"1", "2", "3", "4"}, n);
    if (nome == "aux:NumeroLicitacao") return std::to_string(1 + n % 300) + "/2011";
    if (nome == "NumeroProcessoNoOrgao") return std::to_string(100 + n % 900) + "/2011";
    if (nome == "ExercicioCompetencia") return Escolhe({"2011", "2010"}, n);
    if (nome == "gen:Ano") return "2011";
    // Nine digits: the first from 1 to 6 by type, two for the type number and six from n. Type 25
    // with n = 3 gives 200000000 + 25000000 + 303, so "225000303".
    if (nome == "ContaContabil")
        return std::to_string((1 + tipo % 6) * 100000000 + tipo * 1000000 + (n * 101) % 1000000);
    throw std::logic_error("valor de amostra sem regra: " + std::string(nome));
}

// The counterpart of Texto for children of integer kind; it throws in the same way for a name
// without a rule.
int64_t Inteiro(std::string_view nome, int n) {
    if (nome == "Entidade" || nome == "gen:Orgao" || nome == "OrgaoConcessor") return kEntidade;
    if (nome == "gen:UO") return 1 + n % 20;
    if (nome == "gen:UE") return 1 + n % 50;
    if (nome == "Mes") return 1 + n % 12;
    if (nome == "GrupoDespesa") return 1 + n % 6;
    // Gives 30, 60 or 90.
    if (nome == "PeriodoAplicacao") return 30 * (1 + n % 3);
    if (nome == "Orgao") return 1 + n % 9;
    if (nome == "OrgaoRecebedor") return 23456;
    if (nome == "CodigoContribuicao") return 1 + n % 3;
    throw std::logic_error("valor de amostra sem regra: " + std::string(nome));
}

// An amount in cents as the files carry it, with its nature.
std::string Valor(int64_t centavos) { return FORMATA_VALOR_XML(fb::Decimal{std::llabs(centavos), 2}); }
// A zero balance counts as "D".
std::string Natureza(int64_t saldo) { return saldo >= 0 ? "D" : "C"; }

// Balances are signed cents here, positive for debit, and are written as a magnitude plus a
// nature. For n = 3 the opening balance is -941151, the credit 303969 and the debit 633453, so the
// closing one is -611667: "9411.51" C becomes "6116.67" C.
void Movimento(const TXMLMovimentoContabil_t& m, int n) {
    // The LL factors keep the products in 64 bits; with n = 7000 this one would already exceed a
    // 32-bit int.
    int64_t inicial = (n * 313717LL) % 50000000;
    // Every third record opens with a credit balance.
    if (n % 3 == 0) inicial = -inicial;
    int64_t credito = (n * 101323LL) % 3000000, debito = (n * 211151LL) % 4000000;
    // Debits add and credits subtract, so the four amounts of a record always agree with each
    // other.
    int64_t final = inicial + debito - credito;
    m.SaldoInicial(Valor(inicial));
    m.NatInicial(Natureza(inicial));
    m.MovimentoCredito(Valor(credito));
    m.MovimentoDebito(Valor(debito));
    m.SaldoFinal(Valor(final));
    m.NatFinal(Natureza(final));
}

// The identification by the creditor's type code: "01" CNPJ, "02" CPF, "03" special, any other a generic
// inscription.
void Credor(const TXMLNode& credor, int n) {
    // The four kinds take turns with n. The large bases fix the length of the numbers without
    // padding: 14 digits for "01" and 11 for "02". The last case uses "09" to stand for any other
    // code.
    switch (n % 4) {
        case 0:
            TXMLIdentificacaoCadastral_t(credor).Identifica("01",
                                                            std::to_string(10000000000000LL + n * 7919LL));
            break;
        case 1:
            TXMLIdentificacaoCadastral_t(credor).Identifica("02",
                                                            std::to_string(10000000000LL + n * 104729LL));
            break;
        case 2:
            TXMLIdentificacaoCadastral_t(credor).Identifica("03", std::to_string(500 + n % 1000));
            break;
        default:
            TXMLIdentificacaoCadastral_t(credor).Identifica("09", "INSC-" + std::to_string(n));
    }
}

// Simple children of a complex child, in its declared order (the order the generators set them too).
void Preenche(const TXMLNode& no, std::span<const TXMLChildInfo> filhos, int tipo, int n) {
    // Goes one level deep only: a child that is not an integer is written as text, so a nested
    // complex child would need handling of its own.
    for (const TXMLChildInfo& f : filhos) {
        // "gen:Numero" is settled here, as Texto has no rule for it and its form depends on the
        // type. With n = 5, types 25 and 35 get "0015" and the others "6".
        if (f.kind == TXMLChildKind::Integer)
            no.SetChildInt(f.name, Inteiro(f.name, n));
        else if (f.name == "gen:Numero" && (tipo == 25 || tipo == 35))  // contracts are numbered "0012"
            no.SetChildText(f.name, "00" + std::to_string(10 + n % 90));
        else if (f.name == "gen:Numero")
            no.SetChildText(f.name, std::to_string(1 + n % 5000));
        else
            no.SetChildText(f.name, Texto(f.name, tipo, n));
    }
}

}  // namespace

// Creates the document, fills its header and returns the new, still empty account list, which
// REGISTRO then fills. Months 13 and 14 are accepted and select the closing document types.
TXMLListaContasCorrentes_t CONTAS_CORRENTES(TXMLDocument& doc, std::string_view baseNamespace, int ano,
                                            int mes) {
    TXMLDetalheMovimentoMensal_t raiz = CRIA_CONTAS_CORRENTES(doc, baseNamespace, ano, mes);
    TXMLDescritorContabil_t d(raiz.AddChild("Descritor"));
    d.AnoExercicio(std::to_string(ano));
    d.TipoDocumento(mes == 13   ? "BALANCETE-ISOLADO-ENCERRAMENTO-13-CONTA-CORRENTE"
                    : mes == 14 ? "BALANCETE-ISOLADO-ENCERRAMENTO-14-CONTA-CORRENTE"
                                : "BALANCETE-ISOLADO-CONTA-CORRENTE");
    d.Entidade(kEntidade);
    d.Municipio("6789");
    // The file is dated in the following month: month 3 of 2011 gives "2011-04-05". From month 12
    // on it is 31 January of the next year, so mes + 1 never goes past 12.
    d.DataCriacaoXML(mes >= 12 ? std::to_string(ano + 1) + "-01-31"
                               : std::to_string(ano) + "-" + DoisDigitos(mes + 1) + "-05");
    d.MesExercicio(mes);
    return raiz.ContasCorrentes().Add();
}

// Appends one record of the given type to the list. The values depend only on `tipo` and n, so
// repeating a call adds an equal record.
void REGISTRO(const TXMLListaContasCorrentes_t& contasCorrentes, int tipo, int n) {
    // Both tables must know the type. They are searched before anything is added, so an invalid
    // type throws and leaves the document unchanged.
    const TTipoContaCorrente* kind = nullptr;
    for (const TTipoContaCorrente& t : TIPOS_CONTA_CORRENTE())
        if (t.tipo == tipo) kind = &t;
    const Ordem* ordem = nullptr;
    for (const Ordem& o : kOrdem)
        if (o.tipo == tipo) ordem = &o;
    if (kind == nullptr || ordem == nullptr)
        throw std::invalid_argument("tipo de conta corrente inválido: " + std::to_string(tipo));

    // The collection is opened by the element name of the type, so this one path serves all types
    // without naming their binding classes.
    TXMLNode registro = TXMLNodeCollection(contasCorrentes, kind->elemento).AddItem();
    std::string_view resto = ordem->filhos;
    // Takes one name per turn. At the last name find returns npos: substr then takes all that is
    // left, and `resto` becomes empty, which ends the loop.
    while (!resto.empty()) {
        size_t fim = resto.find(' ');
        std::string_view nome = resto.substr(0, fim);
        resto = fim == std::string_view::npos ? std::string_view() : resto.substr(fim + 1);
        // Skipped before any child is set, so the element is left out instead of being written
        // blank.
        if (Ausente(nome, n)) continue;
        // kOrdem gives only the order; the kind of the child comes from the binding. A name that
        // the binding does not have is an error in the table above, hence the logic_error.
        const TXMLChildInfo* filho = nullptr;
        for (const TXMLChildInfo& f : kind->filhos)
            if (f.name == nome) filho = &f;
        if (filho == nullptr) throw std::logic_error("filho desconhecido na amostra: " + std::string(nome));
        // Tested before the general complex case, because which children Credor gets depends on n
        // and not on a fixed list.
        if (nome == "Credor")
            Credor(registro.ChildNode(nome), n);
        else if (filho->kind == TXMLChildKind::Complex)
            Preenche(registro.ChildNode(nome), filho->children(), tipo, n);
        else if (filho->kind == TXMLChildKind::Integer)
            registro.SetChildInt(nome, Inteiro(nome, n));
        else
            registro.SetChildText(nome, Texto(nome, tipo, n));
    }
    // These two are not listed in kOrdem, so they must be set after the loop to close the record.
    registro.SetChildText("ContaContabil", Texto("ContaContabil", tipo, n));
    Movimento(TXMLMovimentoContabil_t(registro.ChildNode("MovimentoContabil")), n);
}

// Writes the registers document with at least one record in each list it touches and returns the
// list element. The texts, entity, year and codes in `t` come from the caller; the rest is
// constant. Some records refer to each other by number, so these constants have to be changed
// together.
TXMLListaCadastros_t CADASTROS(TXMLDocument& doc, std::string_view baseNamespace, const TextosCadastros& t) {
    const std::string ano = std::to_string(t.ano);
    TXMLCadastrosContabeis_t raiz = CRIA_CADASTROS_CONTABEIS(doc, baseNamespace, t.ano);
    TXMLDescritor_t_gen d = raiz.Descritor();
    d.AnoExercicio(ano);
    d.TipoDocumento("CADASTROS-CONTABEIS");
    d.Entidade(t.entidade);
    d.Municipio("6789");
    d.DataCriacaoXML(ano + "-04-05");
    TXMLListaCadastros_t lista = raiz.ListaCadastros();

    // The two application codes use different pairs of children: the first the plain fixed and
    // variable parts, the second the FUNDEB ones.
    TXMLCodigoAplicacao_t ap = lista.CodigoAplicacao().Add();
    ap.CodigoAplicacaoFixo(110);
    ap.CodigoAplicacaoVariavel(0);
    ap.NomeCodigoAplicacao("GERAL");
    ap.OperacaoCadastro("INCLUSAO");
    TXMLCodigoAplicacao_t fundeb = lista.CodigoAplicacao().Add();
    fundeb.CodigoAplicacaoFixoFUNDEB(264);
    fundeb.CodigoAplicacaoVariavelFUNDEB(1);
    fundeb.NomeCodigoAplicacao(t.fundeb);
    fundeb.OperacaoCadastro("ALTERACAO");

    TXMLDomicilioBancario_t banco = lista.DomicilioBancario().Add();
    banco.CodigoBanco("001");
    banco.CodigoAgencia("01234");
    banco.DVCodigoAgencia("5");
    banco.NomeAgencia("CENTRO");
    banco.ContaCorrente("123456");
    banco.DVContaCorrente("X");
    banco.TipoContaCorrente(1);
    banco.NomeContaCorrente("MOVIMENTO GERAL");
    banco.CodigoFonteRecursos("01");
    banco.CodigoAplicacao("11000");
    banco.OperacaoCadastro("INCLUSAO");
    TXMLDomicilioBancario_t semBanco = lista.DomicilioBancario().Add();  // a bank code that failed its check
    semBanco.CodigoAgencia("00077");
    // Set to an empty text, whereas the bank code and the two check digits of this account are not
    // set at all.
    semBanco.NomeAgencia("");
    semBanco.ContaCorrente("98765");
    semBanco.TipoContaCorrente(4);
    semBanco.NomeContaCorrente("FUNDEB");
    semBanco.CodigoFonteRecursos("02");
    semBanco.CodigoAplicacao("2640001");
    semBanco.OperacaoCadastro("INCLUSAO");

    TXMLCredor_t credor = lista.CredorFornecedorDevedor().Add();
    credor.Identificacao().CNPJ().Tipo("01");
    credor.Identificacao().CNPJ().Numero("46523015000135");
    // Holds a comma between digits and the characters &, < and >, which have to be escaped in XML
    // text.
    credor.Nome("LOJA 1,5 KM MATERIAIS & CIA <CENTRO>");
    credor.Endereco().Logradouro(t.logradouro);
    credor.Endereco().Bairro("CENTRO");
    credor.Endereco().Cidade(t.cidade);
    credor.Endereco().UF("SP");
    credor.Endereco().CEP("12345-678");
    credor.Fornecimento("Loja 1,5 km Materiais & Cia <Centro>");
    credor.OperacaoCadastro("INCLUSAO");
    TXMLInscricaoGenerica_t insc = lista.InscricaoGenerica().Add();  // a loaded row, written as stored
    insc.InscricaoGenerica().Tipo("05");
    insc.InscricaoGenerica().Numero("123");
    insc.Nome(t.inscricao);
    insc.OperacaoCadastro("INCLUSAO");
    // Added to the same list as the first creditor, but after the InscricaoGenerica record, so the
    // two creditors are not created one right after the other.
    TXMLCredor_t pessoa = lista.CredorFornecedorDevedor().Add();  // a state that failed its check: no UF
    pessoa.Identificacao().CPF().Tipo("02");
    pessoa.Identificacao().CPF().Numero("12345678909");
    pessoa.Nome("JOSE DA SILVA");
    pessoa.Endereco().Logradouro("Nao definido");
    pessoa.Endereco().Bairro("Nao definido");
    pessoa.Endereco().Cidade("Nao definido");
    pessoa.Endereco().CEP("00000-000");
    pessoa.Fornecimento("Jose da Silva");
    pessoa.OperacaoCadastro("INCLUSAO");

    // Two histories: the first has contract "0012" and the caller's commitment number; the empty
    // string stands for a commitment without a contract, which gets "125DV1" and no
    // NumeroContrato.
    for (const char* contrato : {"0012", ""}) {
        TXMLHistoricoEmpenho_t h = lista.HistoricoEmpenho().Add();
        h.NumeroEmpenho().Numero(*contrato ? t.empenho
                                           : "125DV1");  // a returned commitment carries its suffix
        h.NumeroEmpenho().Ano(ano);
        h.UnidadeOrcamentaria(2);
        h.UnidadeExecutora(3);
        if (*contrato) {
            h.NumeroContrato().Numero(contrato);
            h.NumeroContrato().Ano(ano);
        }
        h.Historico(t.historico);
        h.OperacaoCadastro("INCLUSAO");
    }

    TXMLConvenioInicial_t conv = lista.ConvenioInicial().Add();
    // Number and year are repeated in the TermosAditivosConvenio record further down.
    conv.Numero().Numero("7");
    conv.Numero().Ano(ano);
    conv.TipoConvenio("3");
    conv.OrgaoConcedente(t.orgaoConcedente);
    conv.FonteRecursos("02");
    conv.CodigoAplicacao("31000");
    // The type code and the number come from the caller as a pair and must fit together.
    conv.IdentificacaoFavorecido().Identifica(t.tipoFavorecido, t.favorecido);
    conv.Legislacao().Tipo(3);
    conv.Legislacao().Numero("100/2011");
    conv.NumeroProcessoNoOrgao("45/2011");
    conv.DataAssinatura("2011-03-10");
    conv.DataTermino("2012-03-09");
    conv.Objeto(t.objetoConvenio);
    conv.OperacaoCadastro("INCLUSAO");

    TXMLContratoInicial_t contrato = lista.ContratoInicial().Add();
    // The same contract number and year as in the first HistoricoEmpenho and in
    // TermosAditivosContrato; the contractor has the number of the first creditor.
    contrato.Numero().Numero("0012");
    contrato.Numero().Ano(ano);
    contrato.TipoContratacao(1);
    contrato.IdentificacaoContratado().Identifica("01", "46523015000135");
    contrato.NumeroProcessoNoOrgao("0012/2011");
    contrato.Objeto("FORNECIMENTO DE MATERIAL DE EXPEDIENTE");
    contrato.DataAssinatura("2011-03-01");
    contrato.DataTermino("2011-12-31");
    contrato.OperacaoCadastro("INCLUSAO");

    TXMLTermosAditivosConvenio_t tc = lista.TermosAditivosConvenio().Add();
    tc.NumeroTermo("1");
    tc.AnoEmissao(ano);
    tc.NumeroConvenio().Numero("7");
    tc.NumeroConvenio().Ano(ano);
    tc.DescricaoAlteracao(t.aditivoConvenio);
    tc.DataAssinatura("2011-03-28");
    tc.OperacaoCadastro("INCLUSAO");
    TXMLTermosAditivosContrato_t tk = lista.TermosAditivosContrato().Add();
    tk.NumeroTermo("2");
    tk.AnoEmissao(ano);
    tk.NumeroContrato().Numero("0012");
    tk.NumeroContrato().Ano(ano);
    tk.DescricaoAlteracao(t.aditivoContrato);
    tk.DataAssinatura("2011-03-30");
    // The only record whose operation the caller chooses; the others have theirs fixed.
    tk.OperacaoCadastro(t.operacaoAditivoContrato);

    return lista;
}

}  // namespace mensal::amostra
