// Element types that more than one monthly document uses: the header, the movement of an account, the
// budget entity, the document numbers and the identifications of a party.
//
// Each binding class is a handle on its element (see platform/xml/Binding.h); it lives as long as the
// document. The court's schemas name one interface per class (IXML... for TXML...); here the class is
// the interface, so callers hold the TXML... handles directly. The monthly family's bindings live in the
// namespace `mensal`.
#pragma once

#include <string>
#include <string_view>

#include "model/Documento.h"
#include "platform/xml/Binding.h"

namespace mensal {

// ---- children shared by the types below and by the documents ---------------------------------------

XML_TEXT_NS(gen, AnoExercicio)
XML_TEXT_NS(gen, TipoDocumento)
XML_INT_NS(gen, Entidade)
XML_TEXT_NS(gen, Municipio)
XML_TEXT_NS(gen, DataCriacaoXML)
XML_INT_NS(gen, MesExercicio)

XML_AMOUNT(SaldoInicial)
XML_TEXT(NatInicial)
XML_AMOUNT(MovimentoCredito)
XML_AMOUNT(MovimentoDebito)
XML_AMOUNT(SaldoFinal)
XML_TEXT(NatFinal)

XML_INT_NS(gen, Orgao)
XML_INT_NS(gen, UO)
XML_INT_NS(gen, UE)

XML_TEXT_NS(gen, Numero)
XML_TEXT_NS(gen, Ano)
// Registered unprefixed; under a "gen:" element it is created as "gen:Numero".
XML_TEXT(Numero)
XML_TEXT_ATTR(Tipo)

XML_TEXT(FonteRecursos)
XML_TEXT(CodigoAplicacao)
XML_TEXT(NumeroProcessoNoOrgao)
XML_INT(Entidade)

// A bank account: the same five unprefixed names in the registers and in the current accounts.
XML_TEXT(Banco)
XML_TEXT(Agencia)
XML_TEXT(DVAgencia)
XML_TEXT(ContaCorrente)
XML_TEXT(DVContaCorrente)

XML_TEXT_NS(aux, CodigoComLicitacao)
XML_TEXT_NS(aux, NumeroLicitacao)

// ---- header ----------------------------------------------------------------------------------------

struct TXMLDescritor_t_gen : TXMLBinding<TXMLDescritor_t_gen, Text_gen_AnoExercicio, Text_gen_TipoDocumento,
                                         Int_gen_Entidade, Text_gen_Municipio, Text_gen_DataCriacaoXML> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLDescritorContabil_t
    : TXMLBinding<TXMLDescritorContabil_t, Text_gen_AnoExercicio, Text_gen_TipoDocumento, Int_gen_Entidade,
                  Text_gen_Municipio, Text_gen_DataCriacaoXML, Int_gen_MesExercicio> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX(Descritor, TXMLDescritorContabil_t)

// ---- movement of an account (trial-balance rows and current-account records) ----------------------

struct TXMLMovimentoContabil_t
    : TXMLBinding<TXMLMovimentoContabil_t, Amount_SaldoInicial, Text_NatInicial, Amount_MovimentoCredito,
                  Amount_MovimentoDebito, Amount_SaldoFinal, Text_NatFinal> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLEntidadeOrcamentaria_t
    : TXMLBinding<TXMLEntidadeOrcamentaria_t, Int_gen_Orgao, Int_gen_UO, Int_gen_UE> {
    using TXMLBinding::TXMLBinding;
};

// ---- document numbers ------------------------------------------------------------------------------

struct TXMLNumeroEmpenho_t_gen : TXMLBinding<TXMLNumeroEmpenho_t_gen, Text_gen_Numero, Text_gen_Ano> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroContrato_t_gen : TXMLBinding<TXMLNumeroContrato_t_gen, Text_gen_Numero, Text_gen_Ano> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroConvenio_t_gen : TXMLBinding<TXMLNumeroConvenio_t_gen, Text_gen_Numero, Text_gen_Ano> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroEmpenho_t : TXMLBinding<TXMLNumeroEmpenho_t, Text_gen_Numero, Text_gen_Ano> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroContrato_t : TXMLBinding<TXMLNumeroContrato_t, Text_gen_Numero, Text_gen_Ano> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroConvenio_t : TXMLBinding<TXMLNumeroConvenio_t, Text_gen_Numero, Text_gen_Ano> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLDespesaComLicitacao_t
    : TXMLBinding<TXMLDespesaComLicitacao_t, Text_aux_CodigoComLicitacao, Text_aux_NumeroLicitacao> {
    using TXMLBinding::TXMLBinding;
};

// ---- identification of a party ---------------------------------------------------------------------
// The registers file names the number "gen:Numero"; the current-account file registers it as "Numero",
// which the prefix rule writes "gen:Numero" as well.

struct TXMLCNPJ_t_gen : TXMLBinding<TXMLCNPJ_t_gen, TextAttr_Tipo, Text_gen_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLCPF_t_gen : TXMLBinding<TXMLCPF_t_gen, TextAttr_Tipo, Text_gen_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLIdentificacaoEspecial_t_gen
    : TXMLBinding<TXMLIdentificacaoEspecial_t_gen, TextAttr_Tipo, Text_gen_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLIdentificacaoInscricaoGenerica_t_gen
    : TXMLBinding<TXMLIdentificacaoInscricaoGenerica_t_gen, TextAttr_Tipo, Text_gen_Numero> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLCNPJ_t : TXMLBinding<TXMLCNPJ_t, TextAttr_Tipo, Text_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLCPF_t : TXMLBinding<TXMLCPF_t, TextAttr_Tipo, Text_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLIdentificacaoEspecial_t : TXMLBinding<TXMLIdentificacaoEspecial_t, TextAttr_Tipo, Text_Numero> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLIdentificacaoInscricaoGenerica_t
    : TXMLBinding<TXMLIdentificacaoInscricaoGenerica_t, TextAttr_Tipo, Text_Numero> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX_NS(gen, CNPJ, TXMLCNPJ_t_gen)
XML_COMPLEX_NS(gen, CPF, TXMLCPF_t_gen)
XML_COMPLEX_NS(gen, IdentificacaoEspecial, TXMLIdentificacaoEspecial_t_gen)
XML_COMPLEX_NS(gen, InscricaoGenerica, TXMLIdentificacaoInscricaoGenerica_t_gen)
XML_COMPLEX_NS(gen, CNPJ, TXMLCNPJ_t)
XML_COMPLEX_NS(gen, CPF, TXMLCPF_t)
XML_COMPLEX_NS(gen, IdentificacaoEspecial, TXMLIdentificacaoEspecial_t)
XML_COMPLEX_NS(gen, InscricaoGenerica, TXMLIdentificacaoInscricaoGenerica_t)

// The four-way choice by the party's type code: "01" CNPJ, "02" CPF, "03" special identification, any
// other code a generic inscription. Only the chosen element is created; it gets the code in `Tipo` and
// the document number in its number child.
template <class D>
struct EscolhaPorTipo {
    void Identifica(std::string_view tipo, std::string_view numero) const {
        const D& escolha = static_cast<const D&>(*this);
        auto preenche = [&](auto elemento) {
            elemento.Tipo(tipo);
            elemento.Numero(numero);
        };
        if (tipo == "01")
            preenche(escolha.CNPJ());
        else if (tipo == "02")
            preenche(escolha.CPF());
        else if (tipo == "03")
            preenche(escolha.IdentificacaoEspecial());
        else
            preenche(escolha.InscricaoGenerica());
    }
};

// `Identificacao` of a creditor register: no generic inscription (such a party is its own register).
struct TXMLIdentificacaoIndividual_t_gen
    : TXMLBinding<TXMLIdentificacaoIndividual_t_gen, Complex_gen_CNPJ_TXMLCNPJ_t_gen,
                  Complex_gen_CPF_TXMLCPF_t_gen,
                  Complex_gen_IdentificacaoEspecial_TXMLIdentificacaoEspecial_t_gen> {
    using TXMLBinding::TXMLBinding;
};

// `IdentificacaoFavorecido` of an agreement, `IdentificacaoContratado` of a contract.
struct TXMLIdentificacao_t_gen
    : TXMLBinding<TXMLIdentificacao_t_gen, Complex_gen_CNPJ_TXMLCNPJ_t_gen, Complex_gen_CPF_TXMLCPF_t_gen,
                  Complex_gen_IdentificacaoEspecial_TXMLIdentificacaoEspecial_t_gen,
                  Complex_gen_InscricaoGenerica_TXMLIdentificacaoInscricaoGenerica_t_gen>,
      EscolhaPorTipo<TXMLIdentificacao_t_gen> {
    using TXMLBinding::TXMLBinding;
};

// `Credor` of the creditor kind of the current accounts.
struct TXMLIdentificacaoCredor_t
    : TXMLBinding<TXMLIdentificacaoCredor_t, Complex_gen_CNPJ_TXMLCNPJ_t, Complex_gen_CPF_TXMLCPF_t,
                  Complex_gen_IdentificacaoEspecial_TXMLIdentificacaoEspecial_t,
                  Complex_gen_InscricaoGenerica_TXMLIdentificacaoInscricaoGenerica_t>,
      EscolhaPorTipo<TXMLIdentificacaoCredor_t> {
    using TXMLBinding::TXMLBinding;
};

// `Credor` of the commitment, advance, agreement, contract and anticipation kinds.
struct TXMLIdentificacaoCadastral_t
    : TXMLBinding<TXMLIdentificacaoCadastral_t, Complex_gen_CNPJ_TXMLCNPJ_t, Complex_gen_CPF_TXMLCPF_t,
                  Complex_gen_IdentificacaoEspecial_TXMLIdentificacaoEspecial_t,
                  Complex_gen_InscricaoGenerica_TXMLIdentificacaoInscricaoGenerica_t>,
      EscolhaPorTipo<TXMLIdentificacaoCadastral_t> {
    using TXMLBinding::TXMLBinding;
};

// ---- complex children shared by several records ------------------------------------------------------

XML_COMPLEX(MovimentoContabil, TXMLMovimentoContabil_t)
XML_TEXT(ContaContabil)

}  // namespace mensal
