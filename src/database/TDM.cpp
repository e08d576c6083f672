#include "database/TDM.h"

#include <stdexcept>

struct TDM::Impl {};

TDM::TDM(std::string exeFolder, ui::UserInterface& ui)
    : exeFolder_(std::move(exeFolder)), ui_(ui), d_(std::make_unique<Impl>()) {}

TDM::~TDM() = default;
