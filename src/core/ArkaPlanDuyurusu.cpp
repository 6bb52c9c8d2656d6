/*
 * Hands out the one shared notifier, built on first use.
 */
#include "core/ArkaPlanDuyurusu.h"

ArkaPlanDuyurusu &ArkaPlanDuyurusu::ornek()
{
    static ArkaPlanDuyurusu duyuru;
    return duyuru;
}
