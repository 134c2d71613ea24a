#include "resources/resources.h"

#include <QtGlobal>

void initMorvelianResources()
{
    Q_INIT_RESOURCE(morvelian_pictures);
}
