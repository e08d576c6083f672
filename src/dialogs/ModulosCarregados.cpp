/*
 * Walks the loaded modules through dl_iterate_phdr, which calls Visita once per module. Each visit
 * reads the module's dynamic section and adds an entry to the shared list.
 */
#include "dialogs/ModulosCarregados.h"

#include <link.h>
#include <unistd.h>

#include <climits>

namespace {

int Visita(dl_phdr_info* info, size_t, void* dados) {
    auto* lista = static_cast<std::vector<ModuloCarregado>*>(dados);
    ModuloCarregado m;
    m.arquivo = info->dlpi_name ? info->dlpi_name : "";
    if (m.arquivo.empty()) {
        // The executable is reported first and without a name, so an empty name on an empty list
        // is taken as the program itself.
        if (!lista->empty()) return 0;  // the vDSO and the like have no file
        char buf[PATH_MAX];
        // readlink adds no terminator, so the length it returns sets the end of the text.
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0) m.arquivo.assign(buf, static_cast<size_t>(n));
    }
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
        auto* dyn = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        const char* strtab = nullptr;
        // The string table is found in a pass of its own, since DT_NEEDED holds only offsets into
        // it and may come earlier.
        for (auto* d = dyn; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_STRTAB) strtab = reinterpret_cast<const char*>(d->d_un.d_ptr);
        if (!strtab) continue;
        for (auto* d = dyn; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_NEEDED) m.requer.emplace_back(strtab + d->d_un.d_val);
    }
    if (!m.arquivo.empty()) lista->push_back(std::move(m));
    return 0;
}

}  // namespace

std::vector<ModuloCarregado> MODULOS_CARREGADOS() {
    std::vector<ModuloCarregado> lista;
    dl_iterate_phdr(Visita, &lista);
    return lista;
}
