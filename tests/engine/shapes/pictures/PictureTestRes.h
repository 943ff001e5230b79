// Resource identifiers of the picture tests' own resources.
#pragma once

#define IDI_TEST_ICON 29001
#define IDB_TEST_BITMAP 29002
