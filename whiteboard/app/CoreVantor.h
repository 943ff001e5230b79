// The whiteboard program's application-services object: its log name and its
// logging settings from the registry.
#pragma once

#include "foundation/FAppVantor.h"

class CCoreVantor : public CFAppVantor
{
public:
    LPCWSTR GetAppName() override;
    // Log everything unless the machine's settings say otherwise; always TRUE.
    BOOL bGetAllConfigs() override;
};
