# The two commands of the README; everything else lives in scripts/.
.PHONY: run test build setup
run:
	@scripts/run.sh
test:
	@scripts/test.sh
build:
	@scripts/setup.sh && scripts/build.sh native-debug
setup:
	@scripts/setup.sh
