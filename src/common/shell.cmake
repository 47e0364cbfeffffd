# Theme, utilities, routes and navigation.
