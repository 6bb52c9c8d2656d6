#include "support/YalnizIzinler.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The overrides of file modes: writing and reading (and searching a folder).
bool birak(bool kalici)
{
    __user_cap_header_struct baslik{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct veri[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &baslik, veri) != 0)
        return false;
    for (const int yetki : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        veri[yetki / 32].effective &= ~(1u << (yetki % 32));
        if (kalici)
            veri[yetki / 32].permitted &= ~(1u << (yetki % 32));
    }
    return ::syscall(SYS_capset, &baslik, veri) == 0;
}

bool geriAl()
{
    __user_cap_header_struct baslik{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct veri[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &baslik, veri) != 0)
        return false;
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
        veri[i].effective = veri[i].permitted;
    return ::syscall(SYS_capset, &baslik, veri) == 0;
}

} // namespace

YalnizIzinler::YalnizIzinler()
{
    if (::geteuid() != 0) {
        m_tamam = true;
        return;
    }
    m_tamam = m_birakildi = birak(false);
}

YalnizIzinler::~YalnizIzinler()
{
    if (m_birakildi)
        geriAl();
}

bool YalnizIzinler::kaliciOlarakBirak()
{
    return ::geteuid() != 0 || birak(true);
}
