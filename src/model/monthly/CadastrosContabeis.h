// The Cadastros Contábeis document: the registers a month's accounting refers to. Every record is a direct
// child of `ListaCadastros`, in the order the builder appends them.
#pragma once

#include "model/monthly/Comuns.h"

// ---- leaf types of the registers -----------------------------------------------------------------------

XML_TEXT_CHILD(gen_Logradouro_, Logradouro, "gen:Logradouro")
XML_TEXT_CHILD(gen_Bairro_, Bairro, "gen:Bairro")
XML_TEXT_CHILD(gen_Cidade_, Cidade, "gen:Cidade")
XML_TEXT_CHILD(gen_UF_, UF, "gen:UF")
XML_TEXT_CHILD(gen_CEP_, CEP, "gen:CEP")
XML_TEXT_CHILD(DDD_, DDD, "DDD")
XML_INTEGER_ATTRIBUTE(TipoInteiro_, Tipo, "Tipo")
XML_TEXT_CHILD(aux_Numero_, Numero, "aux:Numero")

struct TXMLEndereco_t_gen
    : TXMLBinding<TXMLEndereco_t_gen, gen_Logradouro_, gen_Bairro_, gen_Cidade_, gen_UF_, gen_CEP_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLTelefone_t_gen : TXMLBinding<TXMLTelefone_t_gen, DDD_, Numero_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLContaCorrenteBancaria_t_gen : TXMLBinding<TXMLContaCorrenteBancaria_t_gen, Banco_, Agencia_,
                                                     DVAgencia_, ContaCorrente_, DVContaCorrente_> {
    using TXMLBinding::TXMLBinding;
};
using TXMLContaCorrenteBancaria_t_genList = TXMLList<TXMLContaCorrenteBancaria_t_gen>;
struct TXMLLegislacao_t_aux : TXMLBinding<TXMLLegislacao_t_aux, TipoInteiro_, aux_Numero_> {
    using TXMLBinding::TXMLBinding;
};

// ---- record children -----------------------------------------------------------------------------------

XML_INTEGER_CHILD(CodigoAplicacaoFixo_, CodigoAplicacaoFixo, "CodigoAplicacaoFixo")
XML_INTEGER_CHILD(CodigoAplicacaoVariavel_, CodigoAplicacaoVariavel, "CodigoAplicacaoVariavel")
XML_INTEGER_CHILD(CodigoAplicacaoFixoFUNDEB_, CodigoAplicacaoFixoFUNDEB, "CodigoAplicacaoFixoFUNDEB")
XML_INTEGER_CHILD(CodigoAplicacaoVariavelFUNDEB_, CodigoAplicacaoVariavelFUNDEB,
                  "CodigoAplicacaoVariavelFUNDEB")
XML_TEXT_CHILD(NomeCodigoAplicacao_, NomeCodigoAplicacao, "NomeCodigoAplicacao")
XML_TEXT_CHILD(OperacaoCadastro_, OperacaoCadastro, "OperacaoCadastro")

XML_TEXT_CHILD(CodigoBanco_, CodigoBanco, "CodigoBanco")
XML_TEXT_CHILD(CodigoAgencia_, CodigoAgencia, "CodigoAgencia")
XML_TEXT_CHILD(DVCodigoAgencia_, DVCodigoAgencia, "DVCodigoAgencia")
XML_TEXT_CHILD(NomeAgencia_, NomeAgencia, "NomeAgencia")
XML_INTEGER_CHILD(TipoContaCorrente_, TipoContaCorrente, "TipoContaCorrente")
XML_TEXT_CHILD(NomeContaCorrente_, NomeContaCorrente, "NomeContaCorrente")
XML_TEXT_CHILD(CodigoFonteRecursos_, CodigoFonteRecursos, "CodigoFonteRecursos")

XML_COMPLEX_CHILD(Identificacao_, Identificacao, "Identificacao", TXMLIdentificacaoIndividual_t_gen)
XML_TEXT_CHILD(Nome_, Nome, "Nome")
XML_COMPLEX_CHILD(Endereco_, Endereco, "Endereco", TXMLEndereco_t_gen)
XML_COMPLEX_CHILD(Telefone_, Telefone, "Telefone", TXMLTelefone_t_gen)
XML_TEXT_CHILD(Fornecimento_, Fornecimento, "Fornecimento")
XML_LIST_CHILD(Lista_ContaCorrente_, ContaCorrente, "ContaCorrente", TXMLContaCorrenteBancaria_t_gen)

XML_COMPLEX_CHILD(InscricaoGenerica_, InscricaoGenerica, "InscricaoGenerica",
                  TXMLIdentificacaoInscricaoGenerica_t_gen)

XML_COMPLEX_CHILD(NumeroEmpenho_gen_, NumeroEmpenho, "NumeroEmpenho", TXMLNumeroEmpenho_t_gen)
XML_INTEGER_CHILD(UnidadeOrcamentaria_, UnidadeOrcamentaria, "UnidadeOrcamentaria")
XML_INTEGER_CHILD(UnidadeExecutora_, UnidadeExecutora, "UnidadeExecutora")
XML_COMPLEX_CHILD(NumeroContrato_gen_, NumeroContrato, "NumeroContrato", TXMLNumeroContrato_t_gen)
XML_TEXT_CHILD(Historico_, Historico, "Historico")

XML_COMPLEX_CHILD(NumeroConvenioInicial_, Numero, "Numero", TXMLNumeroConvenio_t_gen)
XML_TEXT_CHILD(TipoConvenio_, TipoConvenio, "TipoConvenio")
XML_TEXT_CHILD(OrgaoConcedente_, OrgaoConcedente, "OrgaoConcedente")
XML_COMPLEX_CHILD(IdentificacaoFavorecido_, IdentificacaoFavorecido, "IdentificacaoFavorecido",
                  TXMLIdentificacao_t_gen)
XML_COMPLEX_CHILD(Legislacao_, Legislacao, "Legislacao", TXMLLegislacao_t_aux)
XML_TEXT_CHILD(DataAssinatura_, DataAssinatura, "DataAssinatura")
XML_TEXT_CHILD(DataTermino_, DataTermino, "DataTermino")
XML_TEXT_CHILD(Objeto_, Objeto, "Objeto")

XML_TEXT_CHILD(NumeroTermo_, NumeroTermo, "NumeroTermo")
XML_TEXT_CHILD(AnoEmissao_, AnoEmissao, "AnoEmissao")
XML_COMPLEX_CHILD(NumeroConvenio_gen_, NumeroConvenio, "NumeroConvenio", TXMLNumeroConvenio_t_gen)
XML_TEXT_CHILD(DescricaoAlteracao_, DescricaoAlteracao, "DescricaoAlteracao")

XML_COMPLEX_CHILD(NumeroContratoInicial_, Numero, "Numero", TXMLNumeroContrato_t_gen)
XML_INTEGER_CHILD(TipoContratacao_, TipoContratacao, "TipoContratacao")
XML_COMPLEX_CHILD(IdentificacaoContratado_, IdentificacaoContratado, "IdentificacaoContratado",
                  TXMLIdentificacao_t_gen)
XML_TEXT_CHILD(ValorGarantia_, ValorGarantia, "ValorGarantia")

// ---- records -----------------------------------------------------------------------------------------

struct TXMLCodigoAplicacao_t
    : TXMLBinding<TXMLCodigoAplicacao_t, CodigoAplicacaoFixo_, CodigoAplicacaoVariavel_,
                  CodigoAplicacaoFixoFUNDEB_, CodigoAplicacaoVariavelFUNDEB_, NomeCodigoAplicacao_,
                  OperacaoCadastro_> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLDomicilioBancario_t
    : TXMLBinding<TXMLDomicilioBancario_t, CodigoBanco_, CodigoAgencia_, DVCodigoAgencia_, NomeAgencia_,
                  ContaCorrente_, DVContaCorrente_, TipoContaCorrente_, NomeContaCorrente_,
                  CodigoFonteRecursos_, CodigoAplicacao_, OperacaoCadastro_> {
    using TXMLBinding::TXMLBinding;
};

// `CredorFornecedorDevedor`: its bank accounts are items of their own list; the account's number
// (`ContaCorrente` inside an item) and the item (`ContaCorrente`) share the name at two levels.
struct TXMLCredor_t : TXMLBinding<TXMLCredor_t, Identificacao_, Nome_, Endereco_, Telefone_, Fornecimento_,
                                  Lista_ContaCorrente_, OperacaoCadastro_> {
    using TXMLBinding::TXMLBinding;
};

// The identification child bears the record's own name; it is the record's child, not a second record.
struct TXMLInscricaoGenerica_t
    : TXMLBinding<TXMLInscricaoGenerica_t, InscricaoGenerica_, Nome_, OperacaoCadastro_> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLHistoricoEmpenho_t
    : TXMLBinding<TXMLHistoricoEmpenho_t, NumeroEmpenho_gen_, UnidadeOrcamentaria_, UnidadeExecutora_,
                  NumeroContrato_gen_, NumeroProcessoNoOrgao_, Historico_, OperacaoCadastro_> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLConvenioInicial_t
    : TXMLBinding<TXMLConvenioInicial_t, NumeroConvenioInicial_, TipoConvenio_, OrgaoConcedente_,
                  FonteRecursos_, CodigoAplicacao_, IdentificacaoFavorecido_, Legislacao_,
                  NumeroProcessoNoOrgao_, DataAssinatura_, DataTermino_, Objeto_, OperacaoCadastro_> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLTermosAditivosConvenio_t
    : TXMLBinding<TXMLTermosAditivosConvenio_t, NumeroTermo_, AnoEmissao_, NumeroConvenio_gen_,
                  DescricaoAlteracao_, DataAssinatura_, OperacaoCadastro_> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLContratoInicial_t : TXMLBinding<TXMLContratoInicial_t, NumeroContratoInicial_, TipoContratacao_,
                                           IdentificacaoContratado_, NumeroProcessoNoOrgao_, Objeto_,
                                           ValorGarantia_, DataAssinatura_, DataTermino_, OperacaoCadastro_> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLTermosAditivosContrato_t
    : TXMLBinding<TXMLTermosAditivosContrato_t, NumeroTermo_, AnoEmissao_, NumeroContrato_gen_,
                  DescricaoAlteracao_, DataAssinatura_, OperacaoCadastro_> {
    using TXMLBinding::TXMLBinding;
};

using TXMLCodigoAplicacao_tList = TXMLList<TXMLCodigoAplicacao_t>;
using TXMLDomicilioBancario_tList = TXMLList<TXMLDomicilioBancario_t>;
using TXMLCredor_tList = TXMLList<TXMLCredor_t>;
using TXMLInscricaoGenerica_tList = TXMLList<TXMLInscricaoGenerica_t>;
using TXMLHistoricoEmpenho_tList = TXMLList<TXMLHistoricoEmpenho_t>;
using TXMLConvenioInicial_tList = TXMLList<TXMLConvenioInicial_t>;
using TXMLTermosAditivosConvenio_tList = TXMLList<TXMLTermosAditivosConvenio_t>;
using TXMLContratoInicial_tList = TXMLList<TXMLContratoInicial_t>;
using TXMLTermosAditivosContrato_tList = TXMLList<TXMLTermosAditivosContrato_t>;

// ---- ListaCadastros and the root ---------------------------------------------------------------------

XML_LIST_CHILD(Lista_CodigoAplicacao_, CodigoAplicacao, "CodigoAplicacao", TXMLCodigoAplicacao_t)
XML_LIST_CHILD(Lista_DomicilioBancario_, DomicilioBancario, "DomicilioBancario", TXMLDomicilioBancario_t)
XML_LIST_CHILD(Lista_CredorFornecedorDevedor_, CredorFornecedorDevedor, "CredorFornecedorDevedor",
               TXMLCredor_t)
XML_LIST_CHILD(Lista_InscricaoGenerica_, InscricaoGenerica, "InscricaoGenerica", TXMLInscricaoGenerica_t)
XML_LIST_CHILD(Lista_HistoricoEmpenho_, HistoricoEmpenho, "HistoricoEmpenho", TXMLHistoricoEmpenho_t)
XML_LIST_CHILD(Lista_ConvenioInicial_, ConvenioInicial, "ConvenioInicial", TXMLConvenioInicial_t)
XML_LIST_CHILD(Lista_TermosAditivosConvenio_, TermosAditivosConvenio, "TermosAditivosConvenio",
               TXMLTermosAditivosConvenio_t)
XML_LIST_CHILD(Lista_ContratoInicial_, ContratoInicial, "ContratoInicial", TXMLContratoInicial_t)
XML_LIST_CHILD(Lista_TermosAditivosContrato_, TermosAditivosContrato, "TermosAditivosContrato",
               TXMLTermosAditivosContrato_t)

struct TXMLListaCadastros_t
    : TXMLBinding<TXMLListaCadastros_t, Lista_CodigoAplicacao_, Lista_DomicilioBancario_,
                  Lista_CredorFornecedorDevedor_, Lista_InscricaoGenerica_, Lista_HistoricoEmpenho_,
                  Lista_ConvenioInicial_, Lista_TermosAditivosConvenio_, Lista_ContratoInicial_,
                  Lista_TermosAditivosContrato_> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX_CHILD(Descritor_gen_, Descritor, "Descritor", TXMLDescritor_t_gen)
XML_COMPLEX_CHILD(ListaCadastros_, ListaCadastros, "ListaCadastros", TXMLListaCadastros_t)

struct TXMLCadastrosContabeis_t : TXMLBinding<TXMLCadastrosContabeis_t, Descritor_gen_, ListaCadastros_> {
    using TXMLBinding::TXMLBinding;
};
