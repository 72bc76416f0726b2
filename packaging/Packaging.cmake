# Install rules and the .deb: filled in next.
