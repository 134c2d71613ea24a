/*
 * Registers the compiled-in picture, license and language resource collections.
 */
#include "resources/resources.h"

#include <QtGlobal>

void initMorvelianResources()
{
    Q_INIT_RESOURCE(morvelian_pictures);
    Q_INIT_RESOURCE(morvelian_licenses);
    Q_INIT_RESOURCE(morvelian_languages);
}
