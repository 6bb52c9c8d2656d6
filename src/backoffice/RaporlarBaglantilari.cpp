// Where the reports window reaches windows of other parts of the program.

#include "backoffice/TFormRAPORLAR2.h"

#include "platform/ui/Mesaj.h"

void raporlarZRaporuAc(TFormRAPORLAR2 &pencere)
{
    Mesaj::bilgi(QStringLiteral("Bu bölüm henüz kullanılamıyor."), &pencere);
}

void raporlarCariSatisRaporuAc(TFormRAPORLAR2 &pencere)
{
    Mesaj::bilgi(QStringLiteral("Bu bölüm henüz kullanılamıyor."), &pencere);
}
