// Stands for the module of the suite's shell, whose presence names the log.
