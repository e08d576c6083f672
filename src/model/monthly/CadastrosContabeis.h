// The Cadastros Contábeis document: the registers a month's accounting refers to. Every record is a direct
// child of `ListaCadastros`, in the order the builder appends them.
#pragma once

#include "model/monthly/Comuns.h"

namespace mensal {

// ---- leaf types of the registers -----------------------------------------------------------------------

XML_TEXT_NS(gen, Logradouro)
XML_TEXT_NS(gen, Bairro)
XML_TEXT_NS(gen, Cidade)
XML_TEXT_NS(gen, UF)
XML_TEXT_NS(gen, CEP)
XML_TEXT(DDD)
XML_INT_ATTR(Tipo)
XML_TEXT_NS(aux, Numero)

struct TXMLEndereco_t_gen : TXMLBinding<TXMLEndereco_t_gen, Text_gen_Logradouro, Text_gen_Bairro,
                                        Text_gen_Cidade, Text_gen_UF, Text_gen_CEP> {
    using TXMLBinding::TXMLBinding;
};
// Both children are registered without a prefix, unlike the `gen` children of the address above.
// The number is the shared `Text_Numero` from Comuns.h, not `Text_gen_Numero`, so the name it is
// written under follows the prefix of the element that holds it.
struct TXMLTelefone_t_gen : TXMLBinding<TXMLTelefone_t_gen, Text_DDD, Text_Numero> {
    using TXMLBinding::TXMLBinding;
};
// One item of a creditor's account list, built from the five shared bindings of Comuns.h. The
// agency, the account and their check digits are all text, so leading zeros and a letter as check
// digit can be held; turning any of them into a number would lose that.
struct TXMLContaCorrenteBancaria_t_gen
    : TXMLBinding<TXMLContaCorrenteBancaria_t_gen, Text_Banco, Text_Agencia, Text_DVAgencia,
                  Text_ContaCorrente, Text_DVContaCorrente> {
    using TXMLBinding::TXMLBinding;
};
using TXMLContaCorrenteBancaria_t_genList = TXMLList<TXMLContaCorrenteBancaria_t_gen>;
// `Tipo` is an integer attribute here, while the identification types in Comuns.h bind a text
// attribute of the same name and compare codes such as "01" with their leading zero. The two are
// different bindings, so a code in one form does not fit the other.
struct TXMLLegislacao_t_aux : TXMLBinding<TXMLLegislacao_t_aux, IntAttr_Tipo, Text_aux_Numero> {
    using TXMLBinding::TXMLBinding;
};

// ---- record children -----------------------------------------------------------------------------------

XML_INT(CodigoAplicacaoFixo)
XML_INT(CodigoAplicacaoVariavel)
XML_INT(CodigoAplicacaoFixoFUNDEB)
XML_INT(CodigoAplicacaoVariavelFUNDEB)
XML_TEXT(NomeCodigoAplicacao)
XML_TEXT(OperacaoCadastro)

XML_TEXT(CodigoBanco)
XML_TEXT(CodigoAgencia)
XML_TEXT(DVCodigoAgencia)
XML_TEXT(NomeAgencia)
XML_INT(TipoContaCorrente)
XML_TEXT(NomeContaCorrente)
XML_TEXT(CodigoFonteRecursos)

XML_COMPLEX(Identificacao, TXMLIdentificacaoIndividual_t_gen)
XML_TEXT(Nome)
XML_COMPLEX(Endereco, TXMLEndereco_t_gen)
XML_COMPLEX(Telefone, TXMLTelefone_t_gen)
XML_TEXT(Fornecimento)
XML_LIST(ContaCorrente, TXMLContaCorrenteBancaria_t_gen)

XML_COMPLEX(InscricaoGenerica, TXMLIdentificacaoInscricaoGenerica_t_gen)

XML_COMPLEX(NumeroEmpenho, TXMLNumeroEmpenho_t_gen)
XML_INT(UnidadeOrcamentaria)
XML_INT(UnidadeExecutora)
XML_COMPLEX(NumeroContrato, TXMLNumeroContrato_t_gen)
XML_TEXT(Historico)

XML_COMPLEX(Numero, TXMLNumeroConvenio_t_gen)
XML_TEXT(TipoConvenio)
XML_TEXT(OrgaoConcedente)
XML_COMPLEX(IdentificacaoFavorecido, TXMLIdentificacao_t_gen)
XML_COMPLEX(Legislacao, TXMLLegislacao_t_aux)
XML_TEXT(DataAssinatura)
XML_TEXT(DataTermino)
XML_TEXT(Objeto)

XML_TEXT(NumeroTermo)
XML_TEXT(AnoEmissao)
XML_COMPLEX(NumeroConvenio, TXMLNumeroConvenio_t_gen)
XML_TEXT(DescricaoAlteracao)

XML_COMPLEX(Numero, TXMLNumeroContrato_t_gen)
XML_INT(TipoContratacao)
XML_COMPLEX(IdentificacaoContratado, TXMLIdentificacao_t_gen)
XML_TEXT(ValorGarantia)

// ---- records -----------------------------------------------------------------------------------------

struct TXMLCodigoAplicacao_t
    : TXMLBinding<TXMLCodigoAplicacao_t, Int_CodigoAplicacaoFixo, Int_CodigoAplicacaoVariavel,
                  Int_CodigoAplicacaoFixoFUNDEB, Int_CodigoAplicacaoVariavelFUNDEB, Text_NomeCodigoAplicacao,
                  Text_OperacaoCadastro> {
    using TXMLBinding::TXMLBinding;
};

// Bank and agency have names of their own here (`CodigoBanco`, `CodigoAgencia`,
// `DVCodigoAgencia`), but the account and its check digit use the same bindings as a creditor's
// account item. `ContaCorrente` is thus plain text in this record and a list of items in
// `TXMLCredor_t`. `CodigoAplicacao` is one text too, not the separate integer parts that
// `TXMLCodigoAplicacao_t` holds.
struct TXMLDomicilioBancario_t
    : TXMLBinding<TXMLDomicilioBancario_t, Text_CodigoBanco, Text_CodigoAgencia, Text_DVCodigoAgencia,
                  Text_NomeAgencia, Text_ContaCorrente, Text_DVContaCorrente, Int_TipoContaCorrente,
                  Text_NomeContaCorrente, Text_CodigoFonteRecursos, Text_CodigoAplicacao,
                  Text_OperacaoCadastro> {
    using TXMLBinding::TXMLBinding;
};

// `CredorFornecedorDevedor`: its bank accounts are items of their own list; the account's number
// (`ContaCorrente` inside an item) and the item (`ContaCorrente`) share the name at two levels.
struct TXMLCredor_t
    : TXMLBinding<TXMLCredor_t, Complex_Identificacao_TXMLIdentificacaoIndividual_t_gen, Text_Nome,
                  Complex_Endereco_TXMLEndereco_t_gen, Complex_Telefone_TXMLTelefone_t_gen, Text_Fornecimento,
                  List_ContaCorrente_TXMLContaCorrenteBancaria_t_gen, Text_OperacaoCadastro> {
    using TXMLBinding::TXMLBinding;
};

// The identification child bears the record's own name; it is the record's child, not a second record.
struct TXMLInscricaoGenerica_t
    : TXMLBinding<TXMLInscricaoGenerica_t, Complex_InscricaoGenerica_TXMLIdentificacaoInscricaoGenerica_t_gen,
                  Text_Nome, Text_OperacaoCadastro> {
    using TXMLBinding::TXMLBinding;
};

// The commitment and the contract are each a nested number and year, both text, while the two
// units are plain integers directly under the record. A commitment may have no contract, so code
// that reads this record must not count on a contract number.
struct TXMLHistoricoEmpenho_t
    : TXMLBinding<TXMLHistoricoEmpenho_t, Complex_NumeroEmpenho_TXMLNumeroEmpenho_t_gen,
                  Int_UnidadeOrcamentaria, Int_UnidadeExecutora,
                  Complex_NumeroContrato_TXMLNumeroContrato_t_gen, Text_NumeroProcessoNoOrgao, Text_Historico,
                  Text_OperacaoCadastro> {
    using TXMLBinding::TXMLBinding;
};

// The agreement's own number is the complex child `Numero`; the binding's name carries its type,
// which keeps it apart from the text `Numero` and from the contract's `Numero`. The favoured party
// is filled through `Identifica`, which touches just one of the four choices: type "05" with
// number "123" matches none of "01", "02" and "03", so it becomes an `InscricaoGenerica` with
// `Tipo` "05" and number "123".
struct TXMLConvenioInicial_t
    : TXMLBinding<TXMLConvenioInicial_t, Complex_Numero_TXMLNumeroConvenio_t_gen, Text_TipoConvenio,
                  Text_OrgaoConcedente, Text_FonteRecursos, Text_CodigoAplicacao,
                  Complex_IdentificacaoFavorecido_TXMLIdentificacao_t_gen,
                  Complex_Legislacao_TXMLLegislacao_t_aux, Text_NumeroProcessoNoOrgao, Text_DataAssinatura,
                  Text_DataTermino, Text_Objeto, Text_OperacaoCadastro> {
    using TXMLBinding::TXMLBinding;
};

// An amendment is a record beside the agreement, not a child of it; the two are tied only by the
// number and year in `NumeroConvenio`, which must repeat those of the agreement. `NumeroTermo` and
// `AnoEmissao` belong to the amendment itself and are flat texts, not a nested number.
struct TXMLTermosAditivosConvenio_t
    : TXMLBinding<TXMLTermosAditivosConvenio_t, Text_NumeroTermo, Text_AnoEmissao,
                  Complex_NumeroConvenio_TXMLNumeroConvenio_t_gen, Text_DescricaoAlteracao,
                  Text_DataAssinatura, Text_OperacaoCadastro> {
    using TXMLBinding::TXMLBinding;
};

// `Numero` has the same element name as in an agreement but is bound to the contract number type.
// The contracted party goes through `Identifica` as well, so type "02" gives a `CPF` element.
// `ValorGarantia` is bound as text, not as an amount like the balances in Comuns.h, so the caller
// decides how the figure is written.
struct TXMLContratoInicial_t
    : TXMLBinding<TXMLContratoInicial_t, Complex_Numero_TXMLNumeroContrato_t_gen, Int_TipoContratacao,
                  Complex_IdentificacaoContratado_TXMLIdentificacao_t_gen, Text_NumeroProcessoNoOrgao,
                  Text_Objeto, Text_ValorGarantia, Text_DataAssinatura, Text_DataTermino,
                  Text_OperacaoCadastro> {
    using TXMLBinding::TXMLBinding;
};

// Same layout as the agreement's amendment except for the reference, which is the `NumeroContrato`
// binding that the commitment record also uses. The classes are separate, so a handle of one kind
// cannot be passed where the other is expected.
struct TXMLTermosAditivosContrato_t
    : TXMLBinding<TXMLTermosAditivosContrato_t, Text_NumeroTermo, Text_AnoEmissao,
                  Complex_NumeroContrato_TXMLNumeroContrato_t_gen, Text_DescricaoAlteracao,
                  Text_DataAssinatura, Text_OperacaoCadastro> {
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

XML_LIST(CodigoAplicacao, TXMLCodigoAplicacao_t)
XML_LIST(DomicilioBancario, TXMLDomicilioBancario_t)
XML_LIST(CredorFornecedorDevedor, TXMLCredor_t)
XML_LIST(InscricaoGenerica, TXMLInscricaoGenerica_t)
XML_LIST(HistoricoEmpenho, TXMLHistoricoEmpenho_t)
XML_LIST(ConvenioInicial, TXMLConvenioInicial_t)
XML_LIST(TermosAditivosConvenio, TXMLTermosAditivosConvenio_t)
XML_LIST(ContratoInicial, TXMLContratoInicial_t)
XML_LIST(TermosAditivosContrato, TXMLTermosAditivosContrato_t)

struct TXMLListaCadastros_t
    : TXMLBinding<TXMLListaCadastros_t, List_CodigoAplicacao_TXMLCodigoAplicacao_t,
                  List_DomicilioBancario_TXMLDomicilioBancario_t, List_CredorFornecedorDevedor_TXMLCredor_t,
                  List_InscricaoGenerica_TXMLInscricaoGenerica_t,
                  List_HistoricoEmpenho_TXMLHistoricoEmpenho_t, List_ConvenioInicial_TXMLConvenioInicial_t,
                  List_TermosAditivosConvenio_TXMLTermosAditivosConvenio_t,
                  List_ContratoInicial_TXMLContratoInicial_t,
                  List_TermosAditivosContrato_TXMLTermosAditivosContrato_t> {
    using TXMLBinding::TXMLBinding;
};

// A second binding for the element name `Descritor`: Comuns.h already ties it to
// `TXMLDescritorContabil_t`, which adds `MesExercicio`. The type is part of the generated name, so
// both can stand in this namespace. The root below must list this one, whose header holds the year
// but no month.
XML_COMPLEX(Descritor, TXMLDescritor_t_gen)
XML_COMPLEX(ListaCadastros, TXMLListaCadastros_t)

struct TXMLCadastrosContabeis_t : TXMLBinding<TXMLCadastrosContabeis_t, Complex_Descritor_TXMLDescritor_t_gen,
                                              Complex_ListaCadastros_TXMLListaCadastros_t> {
    using TXMLBinding::TXMLBinding;
};

}  // namespace mensal
