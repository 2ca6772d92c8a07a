#pragma once

namespace sw {

/// True when the machine has a network interface that is up and is not the loopback one.
bool HasNetworkInterfaceUp();

}  // namespace sw
